#pragma once

// A window of its own on the screen, built from its class's stored description, which the
// application finds under the class's name in upper case (TFORM1 for TForm1).
//
// Left, Top, Width and Height are the outer rectangle, frame and caption bar included, on the
// screen; the controls are placed in the client area. The window system offers one kind of
// window, so BorderStyle, Position and WindowState each have the one value it honours: a
// sizing frame with a caption bar, at the stored position and size, in normal state.

#include "TWinControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {
class TopLevelWindow;
} // namespace ui

namespace vcl {

class PublishedTable;

enum TFormBorderStyle : std::uint8_t { bsSizeable };
enum TPosition : std::uint8_t { poDesigned };
enum TWindowState : std::uint8_t { wsNormal };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    using TWinControl::Caption;
    using TWinControl::set_Caption;

    [[nodiscard]] TFormBorderStyle BorderStyle() const { return bsSizeable; }
    void set_BorderStyle(TFormBorderStyle) {}
    [[nodiscard]] TPosition Position() const { return poDesigned; }
    void set_Position(TPosition) {}
    [[nodiscard]] TWindowState WindowState() const { return wsNormal; }
    void set_WindowState(TWindowState) {}

    // Scroll bars whenever the client area is smaller than the controls' extent.
    [[nodiscard]] bool AutoScroll() const { return m_auto_scroll; }
    void set_AutoScroll(bool);
    // Whether the controls are adapted to the screen's density once the description is read.
    [[nodiscard]] bool Scaled() const { return m_scaled; }
    void set_Scaled(bool scaled) { m_scaled = scaled; }
    // The density the layout was made at, and the height of "0" in the form's font there.
    [[nodiscard]] int PixelsPerInch() const { return m_pixels_per_inch; }
    void set_PixelsPerInch(int ppi) { m_pixels_per_inch = ppi; }
    [[nodiscard]] int TextHeight() const { return m_text_height; }
    void set_TextHeight(int height) { m_text_height = height; }

    // Shows the window at its stored place and size and brings it to the front.
    void Show();
    // Hides the window; closing the application's main form ends the application.
    void Close();

    [[nodiscard]] ui::TopLevelWindow* top_level() const;

    // What the stored description may name: the class, its members and its handlers.
    virtual void publish(PublishedTable&) {}

    // Builds the form from its stored description, adapts it to the screen's density and
    // makes its window, hidden. Throws EReadError or EOutOfResources, naming what failed.
    void load_stored_description();

protected:
    std::unique_ptr<ui::Window> create_window() override;
    void bounds_changed() override;
    void caption_changed() override;
    void controls_changed() override;
    // Closing the window is Close; its moves and sizes are the form's bounds.
    bool close_requested() override;
    void window_activated() override;
    void window_resized() override;

private:
    void make_window();
    void adapt_to_density(int dpi);
    void update_content_extent();

    bool m_auto_scroll = true;
    bool m_scaled = true;
    int m_pixels_per_inch = 96;
    int m_text_height = 0;
};

} // namespace vcl

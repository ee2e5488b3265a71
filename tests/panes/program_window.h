#pragma once

// What the panes' tests share: the program's window, built from the description built into
// the test as the program builds it, shown on a display in memory; and checks of what that
// display shows.

#include "Unit1.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/TApplication.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace panes::test {

inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);

// Left, top, width and height: comparable and printable, as a TRect is not.
using Bounds = std::array<int, 4>;
[[nodiscard]] inline Bounds bounds_of(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// The result panes and the digits beneath them.
struct ResultPane {
    TImage* TForm1::*pane;
    TLabel* TForm1::*digit;
};
inline constexpr ResultPane result_panes[] = {{&TForm1::Image1, &TForm1::Label1},
                                              {&TForm1::Image2, &TForm1::Label2},
                                              {&TForm1::Image3, &TForm1::Label3},
                                              {&TForm1::Image4, &TForm1::Label4}};

// The colour a pixel of an area should show, from the area's top-left corner; nullopt where
// any colour will do.
using Expected = std::function<std::optional<COLORREF>(int x, int y)>;

class ProgramWindow {
public:
    explicit ProgramWindow(int dpi = 96);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    [[nodiscard]] TForm1& form() const { return *Form1; }

    // Runs `message` as the loop runs a click's handler, then lets the window repaint what
    // was invalidated meanwhile.
    void handle(const std::function<void()>& message);
    // Repaints the whole window, as after it was covered.
    void expose();

    // The presented pixel at (x, y) of the client area.
    [[nodiscard]] COLORREF shown(int x, int y) const;
    [[nodiscard]] testing::AssertionResult shows(const vcl::TRect& area, const Expected&) const;
    // The window's colour all over the pane, but for the digit inside its label.
    [[nodiscard]] testing::AssertionResult shows_digit(const TImage& pane,
                                                       const TLabel& digit) const;
    [[nodiscard]] testing::AssertionResult shows_picture(TImage& pane) const;

private:
    std::size_t m_live_objects;
    ui::HeadlessBackend* m_display;
    ui::WindowSystem m_system;
    std::unique_ptr<vcl::TApplication> m_application;
};

// The window's colour.
[[nodiscard]] COLORREF window_colour();
[[nodiscard]] bool contains(const vcl::TRect&, int x, int y);

// The picture's pixels as drawing it shows them: from its canvas's context if it has one.
[[nodiscard]] Expected pixels_of(vcl::TPicture&);
// The same, as they are now.
[[nodiscard]] Expected snapshot(vcl::TPicture&);
[[nodiscard]] Expected filled(COLORREF);
// Whether the picture's pixels are those expected.
[[nodiscard]] testing::AssertionResult holds(vcl::TPicture&, const Expected&);

} // namespace panes::test

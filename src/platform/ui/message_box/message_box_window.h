#pragma once

// The window of one message box: its icon, its text and its OK button, placed by a
// MessageBoxLayout. It is done when OK is clicked, Enter or Escape is pressed, or the
// display asks to close it; MessageBox runs it.

#include "message_box_layout.h"
#include "platform/ui/push_button.h"
#include "platform/ui/top_level_window.h"

namespace ui {

class MessageBoxWindow final : public TopLevelWindow {
public:
    // Centred over the owner (or the screen), kept on the screen. The font and the layout
    // are the caller's and must outlive the window.
    MessageBoxWindow(TopLevelWindow* owner, std::string_view caption, MessageBoxIcon, HFONT font,
                     const MessageBoxLayout&);

    [[nodiscard]] bool is_done() const { return m_done; }
    [[nodiscard]] const PushButton& button() const { return m_button; }

private:
    void paint_event(PaintEvent&) override;
    void keydown_event(KeyEvent&) override;
    void close_event(CloseEvent&) override { m_done = true; }

    MessageBoxIcon m_icon;
    HFONT m_font;
    const MessageBoxLayout& m_layout;
    PushButton m_button;
    bool m_done = false;
};

} // namespace ui

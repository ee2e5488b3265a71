/*
 * Places, paints and ends one message box. The outer rectangle is worked out from the layout's
 * client size before the base window is constructed, and painting later reads the same layout
 * through a reference. A click or key only sets m_done, which the modal loop polls, so the window
 * is still alive when its handlers return.
 */
#include "message_box_window.h"

#include "platform/gdi/system_colours.h"
#include "platform/ui/drawing.h"
#include "platform/ui/window_system.h"
#include "stop_icon.h"

#include <algorithm>

namespace ui {
namespace {

// The frame is taken to be the owner's, since the display decorates both alike.
Rect placement(const TopLevelWindow* owner, Size client) {
    const Rect screen = WindowSystem::the().backend().screen_rect();
    FrameInsets frame = standard_frame;
    Rect over = screen;
    if (owner && owner->is_open()) {
        const Rect outer = owner->outer_rect();
        const Rect inner = owner->client_rect();
        frame = {inner.x - outer.x, inner.y - outer.y, outer.right() - inner.right(),
                 outer.bottom() - inner.bottom()};
        over = outer;
    }
    Rect box = frame.outer_of(Rect::at({}, client)).centered_in(over);
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires: a box 900 wide on a screen 800 wide starting at 0 gets the range 0 to 0, so its
    // left edge stays visible.
    box.x = std::clamp(box.x, screen.x, std::max(screen.x, screen.right() - box.width));
    box.y = std::clamp(box.y, screen.y, std::max(screen.y, screen.bottom() - box.height));
    return box;
}

} // namespace

MessageBoxWindow::MessageBoxWindow(TopLevelWindow* owner, std::string_view caption,
                                   MessageBoxIcon icon, HFONT font, const MessageBoxLayout& layout)
    : TopLevelWindow(placement(owner, layout.client), caption, owner, WindowKind::Dialog),
      m_icon(icon), m_font(font), m_layout(layout), m_button(*this, layout.button, "OK", font) {
    m_button.set_default(true);
    m_button.on_click = [this] { m_done = true; };
    set_focused_window(&m_button, FocusReason::Programmatic);
}

void MessageBoxWindow::paint_event(PaintEvent& event) {
    const HDC dc = event.dc();
    fill_rect(dc, event.rect(), GetSysColor(COLOR_BTNFACE));
    if (m_icon == MessageBoxIcon::Stop && m_layout.icon.intersects(event.rect()))
        draw_stop_icon(dc, m_layout.icon);
    if (m_font)
        SelectObject(dc, m_font);
    // Otherwise each line of text would fill its background with the context's own background
    // colour over the face painted above.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int y = m_layout.text.y;
    for (const std::string& line : m_layout.lines) {
        TextOut(dc, m_layout.text.x, y, line.data(), int(line.size()));
        y += m_layout.line_height;
    }
}

void MessageBoxWindow::keydown_event(KeyEvent& event) {
    // OK is the only answer, so Escape gives it too.
    if (event.key() == Key::Enter || event.key() == Key::Escape)
        m_done = true;
    else
        event.ignore();
}

} // namespace ui

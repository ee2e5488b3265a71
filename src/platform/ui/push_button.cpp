/*
 * Draws the button and turns mouse and key input into clicks. The handlers report presses, moves,
 * releases and the loss of focus to m_press, whose answer decides whether a release clicks; a
 * change of its pushed state repaints through the callback set in the constructor. Enter bypasses
 * m_press and clicks at once.
 */
#include "push_button.h"

#include "drawing.h"
#include "platform/gdi/system_colours.h"
#include "window_system.h"

namespace ui {

PushButton::PushButton(Window& parent, const Rect& rect, std::string text, HFONT font)
    : Window(parent, rect), m_text(std::move(text)), m_font(font) {
    set_tab_stop(true);
    m_press.on_pushed_changed = [this] { invalidate(); };
}

void PushButton::paint_event(PaintEvent& event) {
    const HDC dc = event.dc();
    const int line = WindowSystem::the().metrics().line;
    Rect face = Rect::at({}, size());
    fill_rect(dc, face, GetSysColor(COLOR_BTNFACE));
    if (m_default || has_focus()) {
        frame_rect(dc, face, GetSysColor(COLOR_WINDOWFRAME), line);
        // The outline takes a line from each side, so the bevel, caption and focus frame are laid
        // out inside what remains.
        face = face.inflated(-line);
    }
    draw_bevel(dc, face, is_pushed() ? Bevel::Pushed : Bevel::Raised, line);

    if (m_font)
        SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(is_enabled_in_tree() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SIZE extent{};
    GetTextExtentPoint32(dc, m_text.data(), int(m_text.size()), &extent);
    Point text = Rect{0, 0, extent.cx, extent.cy}.centered_in(face).origin();
    // Pushed in, the caption moves down and to the right by a line.
    if (is_pushed())
        text = text + Point{line, line};
    TextOut(dc, text.x, text.y, m_text.data(), int(m_text.size()));

    if (has_focus())
        draw_focus_frame(dc, face.inflated(-2 * line), line);
}

void PushButton::click() {
    // Calling an empty std::function throws, so a button without a handler just lets the click
    // pass.
    if (on_click)
        on_click();
}

bool PushButton::is_over(Point p) const {
    return Rect::at({}, size()).contains(p);
}

void PushButton::mousedown_event(MouseEvent& event) {
    if (event.button() != MouseButton::Left)
        return;
    m_press.mouse_down();
    set_focus();
}

void PushButton::mousemove_event(MouseEvent& event) {
    m_press.mouse_move(is_over(event.position()));
}

void PushButton::mouseup_event(MouseEvent& event) {
    if (event.button() == MouseButton::Left && m_press.mouse_up(is_over(event.position())))
        click();
}

void PushButton::keydown_event(KeyEvent& event) {
    switch (event.key()) {
    case Key::Space:
        // A held Space repeats its keydown, and only the first counts as a press. The repeats
        // still return without ignore().
        if (!event.is_repeat())
            m_press.space_down();
        return;
    case Key::Enter:
        return click();
    default:
        return event.ignore();
    }
}

void PushButton::keyup_event(KeyEvent& event) {
    if (event.key() != Key::Space || !m_press.space_up())
        return event.ignore();
    click();
}

void PushButton::focusout_event(FocusEvent&) {
    m_press.focus_lost();
    // Needed even if the button was not pushed: the focus frame has to go.
    invalidate();
}

} // namespace ui

/*
 * Keeps the mouse and Space holds apart and passes their changes through change(), which compares
 * is_pushed() before and after so that on_pushed_changed runs only on a real difference.
 */
#include "button_press.h"

namespace ui {

template <typename Change>
void ButtonPress::change(Change apply) {
    const bool was_pushed = is_pushed();
    apply();
    if (is_pushed() != was_pushed && on_pushed_changed)
        on_pushed_changed();
}

void ButtonPress::mouse_down() {
    change([this] { m_mouse_held = m_over = true; });
}

void ButtonPress::mouse_move(bool over) {
    if (m_mouse_held)
        change([&] { m_over = over; });
}

bool ButtonPress::mouse_up(bool over) {
    if (!m_mouse_held)
        return false;
    change([this] { m_mouse_held = false; });
    return over;
}

void ButtonPress::space_down() {
    change([this] { m_space_held = true; });
}

bool ButtonPress::space_up() {
    // Space let go after focus_lost() finds no hold and clicks nothing.
    if (!m_space_held)
        return false;
    change([this] { m_space_held = false; });
    return true;
}

void ButtonPress::focus_lost() {
    change([this] { m_space_held = false; });
}

} // namespace ui

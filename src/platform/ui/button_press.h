#pragma once

// How a button is pressed and released, for the window system's push button and the class
// library's radio item alike. The button is held down while the left button that was pressed
// on it is held over it, or while Space pressed with the focus on it is held; it clicks on the
// release of either over it. Losing the focus lets go of Space, not of the mouse.

#include <functional>

namespace ui {

class ButtonPress {
public:
    // Called whenever is_pushed() changes, for the button to repaint.
    std::function<void()> on_pushed_changed;

    [[nodiscard]] bool is_pushed() const { return (m_mouse_held && m_over) || m_space_held; }
    // The left button went down on the button and is not up yet.
    [[nodiscard]] bool is_mouse_held() const { return m_mouse_held; }

    void mouse_down();
    void mouse_move(bool over);
    // True if the release clicks the button.
    [[nodiscard]] bool mouse_up(bool over);
    void space_down();
    // True if the release clicks the button.
    [[nodiscard]] bool space_up();
    void focus_lost();

private:
    template <typename Change>
    void change(Change);

    bool m_mouse_held = false;
    bool m_over = false;
    bool m_space_held = false;
};

} // namespace ui

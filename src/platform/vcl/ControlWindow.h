#pragma once

// The window of a TWinControl, as the window system sees it: every event it gets goes to
// the control. Base is the window system's class the control needs: a child window, or a
// top-level window for a form. Only the class library's own files include this.

#include "TWinControl.h"
#include "platform/ui/window.h"

#include <concepts>
#include <utility>

namespace vcl {

template <typename Base>
class ControlWindow : public Base {
public:
    template <typename... Args>
    explicit ControlWindow(TWinControl& control, Args&&... args)
        : Base(std::forward<Args>(args)...), m_control(control) {}

protected:
    void paint_event(ui::PaintEvent& event) override { m_control.window_event(event); }
    void mousedown_event(ui::MouseEvent& event) override { m_control.window_event(event); }
    void mouseup_event(ui::MouseEvent& event) override { m_control.window_event(event); }
    void mousemove_event(ui::MouseEvent& event) override { m_control.window_event(event); }
    void doubleclick_event(ui::MouseEvent& event) override { m_control.window_event(event); }
    void keydown_event(ui::KeyEvent& event) override { m_control.window_event(event); }
    void keyup_event(ui::KeyEvent& event) override { m_control.window_event(event); }
    void focusin_event(ui::FocusEvent& event) override { m_control.window_event(event); }
    void focusout_event(ui::FocusEvent& event) override { m_control.window_event(event); }

    [[nodiscard]] TWinControl& control() const { return m_control; }

private:
    TWinControl& m_control;
};

} // namespace vcl

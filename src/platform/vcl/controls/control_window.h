#pragma once

// The window of a TWinControl, as the window system sees it: the window system's one switch
// calls a handler here for each event, and each hands its event to the control. What the
// control leaves goes to the window's own handler: the wheel always, closing unless the
// control takes it. Base is the window system's class the control needs: a child window, or
// a top-level window for a form. Only the class library's own files include this.

#include "TWinControl.h"
#include "platform/ui/window.h"

#include <utility>
#include <vector>

namespace vcl {

template <typename Base>
class ControlWindow : public Base {
public:
    template <typename... Args>
    explicit ControlWindow(TWinControl& control, Args&&... args)
        : Base(std::forward<Args>(args)...), m_control(control) {}

    [[nodiscard]] std::vector<ui::PaintPart> paint_parts() const override {
        return m_control.paint_parts();
    }

protected:
    void paint_event(ui::PaintEvent& event) override { m_control.paint_window(event); }
    void mousedown_event(ui::MouseEvent& event) override { m_control.mouse_down(event); }
    void doubleclick_event(ui::MouseEvent& event) override { m_control.double_click(event); }
    void mouseup_event(ui::MouseEvent& event) override { m_control.mouse_up(event); }
    void mousemove_event(ui::MouseEvent& event) override { m_control.mouse_move(event); }
    void keydown_event(ui::KeyEvent& event) override { m_control.key_down(event); }
    void keyup_event(ui::KeyEvent& event) override { m_control.key_up(event); }
    void focusin_event(ui::FocusEvent&) override { m_control.DoEnter(); }
    void focusout_event(ui::FocusEvent&) override { m_control.DoExit(); }
    void close_event(ui::CloseEvent& event) override {
        if (!m_control.close_requested())
            Base::close_event(event);
    }
    void activation_event(ui::ActivationEvent& event) override {
        if (event.type() == ui::Event::Type::Activate)
            m_control.window_activated();
    }
    void resize_event(ui::ResizeEvent&) override { m_control.window_resized(); }

private:
    TWinControl& m_control;
};

} // namespace vcl

#pragma once

// The window of a TWinControl, as the window system sees it: every event it gets goes to the
// control, and what the control does not take to the window's own handlers. Base is the window
// system's class the control needs: a child window, or a top-level window for a form. Only the
// class library's own files include this.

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
    void handle_event(ui::Event& event) override {
        if (!m_control.window_event(event))
            Base::handle_event(event);
    }
    [[nodiscard]] std::vector<ui::PaintPart> paint_parts() const override {
        return m_control.paint_parts();
    }

    [[nodiscard]] TWinControl& control() const { return m_control; }

private:
    TWinControl& m_control;
};

} // namespace vcl

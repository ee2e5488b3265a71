#pragma once

// A control with a window of its own in the window system, made once the control sits in a
// tree of windows that reaches a form. It holds other controls: its child windows lie over it,
// and it paints its graphic controls itself, after its own Paint, in the order they were
// placed on it. It owns them: they go when it goes.
//
// The window's events reach the control's protected handlers below, which a class overrides:
// mouse coordinates are the control's client pixels; a key handler that takes a key sets it
// to 0, else the key goes on to the parent. DoEnter and DoExit follow the keyboard focus.

#include "Controls.h"
#include "TControl.h"
#include "platform/ui/event.h"
#include "platform/vcl/graphics/TCanvas.h"

#include <memory>
#include <span>
#include <vector>

namespace ui {
class Window;
} // namespace ui

namespace vcl {

class TGraphicControl;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The controls placed on this one, in the order they were placed.
    [[nodiscard]] std::span<TControl* const> Controls() const { return m_controls; }
    [[nodiscard]] int ControlCount() const { return int(m_controls.size()); }

    [[nodiscard]] bool TabStop() const { return m_tab_stop; }
    void set_TabStop(bool);
    // The position among the sibling windows that Tab goes through, first 0.
    [[nodiscard]] int TabOrder() const;
    void set_TabOrder(int);

    [[nodiscard]] bool CanFocus() const;
    [[nodiscard]] bool Focused() const;
    void SetFocus();

    void Invalidate() override;
    // Scales the controls placed on this one too, each in this one's client coordinates.
    void ChangeScale(int M, int D) override;
    // Part of the client area, for the graphic controls on it.
    void invalidate_rect(const TRect&);

    // Null until the control sits in a tree of windows.
    [[nodiscard]] ui::Window* window() const { return m_window.get(); }
    // Makes the window, the parents' first and then the children's; false while the control
    // is not placed on a form.
    bool HandleNeeded();

protected:
    // Draws the control itself, between the filling of the damage with Color and the
    // painting of the graphic controls. The canvas is as TGraphicControl's.
    virtual void Paint() {}
    [[nodiscard]] TCanvas& Canvas() { return m_canvas; }

    virtual void MouseDown(TMouseButton, TShiftState, int /*X*/, int /*Y*/) {}
    virtual void MouseUp(TMouseButton, TShiftState, int /*X*/, int /*Y*/) {}
    virtual void MouseMove(TShiftState, int /*X*/, int /*Y*/) {}
    // Before the MouseDown of the second press, which carries ssDouble.
    virtual void DblClick() {}
    virtual void KeyDown(WORD& /*Key*/, TShiftState) {}
    virtual void KeyUp(WORD& /*Key*/, TShiftState) {}
    virtual void DoEnter() {}
    virtual void DoExit() {}

    // A control added, removed, moved or resized.
    virtual void controls_changed() {}

    // What the control's window tells besides input, for a form to take: the user asks to
    // close it (true if taken, else the window does what it does by default), it became the
    // active window, the user moved or sized it.
    virtual bool close_requested() { return false; }
    virtual void window_activated() {}
    virtual void window_resized() {}

    // A form makes its top-level window here; a control, a child of its parent's window.
    virtual std::unique_ptr<ui::Window> create_window();
    void bounds_changed() override;
    void visible_changed() override;
    void enabled_changed() override;
    void font_changed() override;
    void color_changed() override;
    void parent_changed() override;

private:
    template <typename Base>
    friend class ControlWindow;
    friend class TControl;

    // The input of the control's window, as the handlers above take it.
    void mouse_down(const ui::MouseEvent&);
    void double_click(const ui::MouseEvent&);
    void mouse_up(const ui::MouseEvent&);
    void mouse_move(const ui::MouseEvent&);
    void key_down(ui::KeyEvent&);
    void key_up(ui::KeyEvent&);
    // The graphic controls, which the window paints over its own paint: each part's id is
    // the control's place in Controls().
    [[nodiscard]] std::vector<ui::PaintPart> paint_parts() const;
    void paint_window(const ui::PaintEvent&);
    void insert_control(TControl&);
    void remove_control(TControl&);
    void apply_window_state();
    void destroy_window();

    std::vector<TControl*> m_controls;
    std::unique_ptr<ui::Window> m_window;
    TCanvas m_canvas;
    bool m_tab_stop = false;
    int m_tab_order = -1;
};

} // namespace vcl

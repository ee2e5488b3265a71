/*
 * Joins a control to its window: properties go down to the window, and mouse, key and paint events
 * come up to the control's virtual handlers. The control keeps its own state, so it can be set up
 * before any window exists; HandleNeeded makes windows from the parent down and copies that state
 * to them. A change of parent destroys the windows of the whole subtree and makes them again once
 * the new parent has one. For painting, paint_parts lists the visible windowless controls by their
 * index in m_controls, and paint_window draws the control itself and then those parts by the same
 * indices.
 */
#include "TWinControl.h"

#include "TGraphicControl.h"
#include "control_window.h"
#include "lent_canvas.h"
#include "platform/ui/paint_context.h"
#include "platform/ui/region.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace vcl {

namespace {

TShiftState shift_state(ui::Modifiers modifiers, ui::MouseButtons buttons = {}) {
    TShiftState state;
    if (modifiers.contains(ui::Modifier::Shift))
        state = state + TShiftState{ssShift};
    if (modifiers.contains(ui::Modifier::Control))
        state = state + TShiftState{ssCtrl};
    if (modifiers.contains(ui::Modifier::Alt))
        state = state + TShiftState{ssAlt};
    if (buttons.contains(ui::MouseButton::Left))
        state = state + TShiftState{ssLeft};
    if (buttons.contains(ui::MouseButton::Right))
        state = state + TShiftState{ssRight};
    if (buttons.contains(ui::MouseButton::Middle))
        state = state + TShiftState{ssMiddle};
    return state;
}

TMouseButton mouse_button(ui::MouseButton button) {
    switch (button) {
    case ui::MouseButton::Right:
        return mbRight;
    case ui::MouseButton::Middle:
        return mbMiddle;
    // Any button other than right and middle counts as left.
    default:
        return mbLeft;
    }
}

} // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Owned components go while m_controls and the window still exist. The loop below needs each
    // deleted control to take itself off m_controls, or it would not end.
    DestroyComponents();
    // Placed here by another owner: they go with the control all the same.
    while (!m_controls.empty())
        delete m_controls.back();
    destroy_window();
}

void TWinControl::set_TabStop(bool tab_stop) {
    m_tab_stop = tab_stop;
    if (m_window)
        m_window->set_tab_stop(tab_stop);
}

int TWinControl::TabOrder() const {
    // Once there is a window its actual place counts, which can differ from the number last asked
    // for.
    return m_window ? m_window->tab_order() : m_tab_order;
}

void TWinControl::set_TabOrder(int tab_order) {
    m_tab_order = tab_order;
    if (m_window)
        m_window->set_tab_order(tab_order);
}

bool TWinControl::CanFocus() const {
    return m_window && m_window->can_take_focus();
}

bool TWinControl::Focused() const {
    return m_window && m_window->has_focus();
}

void TWinControl::SetFocus() {
    // Without a window the request is dropped, not remembered for later.
    if (m_window)
        m_window->set_focus();
}

void TWinControl::Invalidate() {
    if (m_window)
        m_window->invalidate();
}

void TWinControl::invalidate_rect(const TRect& rect) {
    if (m_window)
        m_window->invalidate(ui::Rect::from(rect));
}

void TWinControl::ChangeScale(int M, int D) {
    TControl::ChangeScale(M, D);
    for (TControl* control : m_controls)
        control->ChangeScale(M, D);
}

bool TWinControl::HandleNeeded() {
    if (m_window)
        return true;
    // Parents come first, because a child's window is made inside its parent's.
    if (Parent() && !Parent()->HandleNeeded())
        return false;
    if (m_window) // the parent's window brought its children's along
        return true;
    // m_window must be set before the children are visited: each child calls back into this
    // HandleNeeded, which then returns true at once instead of making a second window.
    m_window = create_window();
    if (!m_window)
        return false;
    apply_window_state();
    std::vector<TWinControl*> children;
    for (TControl* control : m_controls) {
        // A child that got no window is left out, since the loop below uses its m_window
        // unchecked.
        if (auto* child = dynamic_cast<TWinControl*>(control); child && child->HandleNeeded())
            children.push_back(child);
    }
    // Tab orders given before the windows existed, each to its place: lowest first, so that
    // placing one never moves one already placed.
    std::stable_sort(children.begin(), children.end(),
                     [](auto* a, auto* b) { return a->m_tab_order < b->m_tab_order; });
    for (TWinControl* child : children) {
        // A negative order asks for no place. Equal orders are placed in the order of m_controls,
        // as the sort is stable.
        if (child->m_tab_order >= 0)
            child->m_window->set_tab_order(child->m_tab_order);
    }
    return true;
}

std::unique_ptr<ui::Window> TWinControl::create_window() {
    // Returning null makes HandleNeeded report false; the control can try again once its parent
    // has a window. A form has no parent and overrides this.
    if (!Parent() || !Parent()->window())
        return nullptr;
    return std::make_unique<ControlWindow<ui::Window>>(*this, *Parent()->window(),
                                                       ui::Rect::from(BoundsRect()));
}

void TWinControl::apply_window_state() {
    // The setters skipped the window while there was none, so what they stored is handed over
    // here.
    m_window->set_visible(Visible());
    m_window->set_enabled(Enabled());
    m_window->set_tab_stop(m_tab_stop);
}

void TWinControl::destroy_window() {
    // Children's windows first: a window that goes before its children leaves them detached.
    for (TControl* control : m_controls) {
        if (auto* child = dynamic_cast<TWinControl*>(control))
            child->destroy_window();
    }
    // The controls themselves stay, with their state, so HandleNeeded can make the windows again.
    m_window.reset();
}

void TWinControl::bounds_changed() {
    // The rectangle is relative to the parent's client area. A control without a parent needs its
    // own override, as TForm has.
    if (m_window && Parent())
        m_window->set_rect(ui::Rect::from(BoundsRect()));
}

void TWinControl::visible_changed() {
    if (m_window)
        m_window->set_visible(Visible());
}

void TWinControl::enabled_changed() {
    if (m_window)
        m_window->set_enabled(Enabled());
}

void TWinControl::font_changed() {
    for (TControl* control : m_controls)
        control->follow_parent_font();
    Invalidate();
}

void TWinControl::color_changed() {
    for (TControl* control : m_controls)
        control->follow_parent_color();
    Invalidate();
}

void TWinControl::parent_changed() {
    // The old window belongs inside the former parent's window. If the new parent has none yet,
    // this control's is made along with it.
    destroy_window();
    if (Parent() && Parent()->window())
        HandleNeeded();
}

void TWinControl::insert_control(TControl& control) {
    // Appended last, so a new windowless control paints over the earlier ones.
    m_controls.push_back(&control);
    controls_changed();
}

void TWinControl::remove_control(TControl& control) {
    // The list holds bare pointers, so a control has to leave it before it is destroyed.
    std::erase(m_controls, &control);
    controls_changed();
}

void TWinControl::mouse_down(const ui::MouseEvent& mouse) {
    MouseDown(mouse_button(mouse.button()), shift_state(mouse.modifiers(), mouse.buttons()),
              mouse.position().x, mouse.position().y);
}

void TWinControl::double_click(const ui::MouseEvent& mouse) {
    DblClick();
    // The second press is still a press: a control that pairs MouseDown with MouseUp sees both
    // halves of it.
    MouseDown(mouse_button(mouse.button()),
              shift_state(mouse.modifiers(), mouse.buttons()) + TShiftState{ssDouble},
              mouse.position().x, mouse.position().y);
}

void TWinControl::mouse_up(const ui::MouseEvent& mouse) {
    MouseUp(mouse_button(mouse.button()), shift_state(mouse.modifiers(), mouse.buttons()),
            mouse.position().x, mouse.position().y);
}

void TWinControl::mouse_move(const ui::MouseEvent& mouse) {
    MouseMove(shift_state(mouse.modifiers(), mouse.buttons()), mouse.position().x,
              mouse.position().y);
}

// A handler that took the key set it to 0; any other travels on to the parent.
void TWinControl::key_down(ui::KeyEvent& event) {
    WORD key = WORD(event.key());
    KeyDown(key, shift_state(event.modifiers()));
    key == 0 ? event.accept() : event.ignore();
}

void TWinControl::key_up(ui::KeyEvent& event) {
    WORD key = WORD(event.key());
    KeyUp(key, shift_state(event.modifiers()));
    key == 0 ? event.accept() : event.ignore();
}

// An opaque control hides what lies beneath it, so a picture is not painted over the
// background it hides, nor over a caption beneath it.
std::vector<ui::PaintPart> TWinControl::paint_parts() const {
    std::vector<ui::PaintPart> parts;
    parts.reserve(m_controls.size());
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const auto* graphic = dynamic_cast<const TGraphicControl*>(m_controls[i]);
        // The id is the index in m_controls, not in this list: with a windowed control at 0 and
        // graphic ones at 1 and 2, the parts carry ids 1 and 2.
        if (graphic && graphic->Visible())
            parts.push_back({i, ui::Rect::from(graphic->BoundsRect()), graphic->is_opaque()});
    }
    return parts;
}

void TWinControl::paint_window(const ui::PaintEvent& event) {
    const HDC dc = event.dc();
    const ui::Rect& damage = event.rect();
    // Every part paints even when another failed. A part that failed is damaged again, once,
    // so that the paint after the error box tries it again; the first failure is thrown.
    std::exception_ptr failure;
    const auto paint_part = [&](TControl& part, const ui::Rect& area, auto&& paint) {
        try {
            paint();
            part.m_paint_failed = false;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
            // The exchange gives back the earlier flag. A first failure finds false and damages
            // the area again; a second in a row finds true and does not, so a part that keeps
            // failing cannot repaint for ever. A success clears the flag and allows a new retry.
            if (!std::exchange(part.m_paint_failed, true))
                invalidate_rect(area.to_rect());
        }
    };
    paint_part(*this, damage, [&] {
        // Paint runs in full for each piece: twice for two pieces, and not at all when opaque
        // parts cover the whole damage.
        const auto paint_own = [&](const ui::Rect& piece) {
            const LentCanvas lent(m_canvas, dc, *this);
            m_canvas.FillRect(piece.to_rect());
            Paint();
        };
        const std::vector<ui::Rect>& pieces = event.own().rects();
        // Nothing opaque over the damage: the context is clipped to it already.
        if (pieces.size() == 1 && pieces[0] == damage)
            return paint_own(damage);
        for (const ui::Rect& piece : pieces) {
            // Clips to this piece, so that Paint, which may draw anywhere in the control, does not
            // touch the areas left to opaque parts.
            const ui::PaintContext context(dc, event.origin(), piece);
            paint_own(piece);
        }
    });
    for (std::size_t i = 0; i < event.parts().size(); ++i) {
        // shown runs parallel to parts. An empty region means nothing of that part needs drawing
        // in this paint.
        const ui::Region& shown = event.shown()[i];
        if (shown.is_empty())
            continue;
        // Listed by paint_parts, in this paint: a paint handler adds and removes no control.
        auto& control = static_cast<TGraphicControl&>(*m_controls[event.parts()[i].id]);
        // A failure damages the control's whole rectangle again, not just the pieces shown this
        // time.
        paint_part(control, ui::Rect::from(control.BoundsRect()), [&] {
            for (const ui::Rect& piece : shown.rects())
                control.paint_on(dc, event.origin(), piece);
        });
    }
    // Thrown last, when the other parts have had their turn; failures after the first are dropped.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vcl

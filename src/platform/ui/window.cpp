/*
 * Keeps a tree of windows whose rectangles are relative to their parents, with the framebuffer,
 * focus and mouse capture left to the top-level window at the root. Changes of place or state go
 * through invalidate, which works out the visible part in framebuffer coordinates and reports it
 * as damage. Events enter by dispatch, which holds back input from disabled windows, and
 * handle_event passes the rest to the handler for their type. Parents hold plain pointers to their
 * children, so destructors on both sides undo the links.
 */
#include "window.h"

#include "drawing.h"
#include "platform/gdi/system_colours.h"
#include "top_level_window.h"

#include <algorithm>
#include <cassert>

namespace ui {

Window::Window(Window& parent, const Rect& rect)
    : m_parent(&parent), m_top_level(parent.m_top_level), m_rect(rect) {
    // A new child goes last in both lists: in front of its siblings for window_at, and at the end
    // of the tab order. set_tab_order changes only the second list.
    parent.m_children.push_back(this);
    parent.m_tab_list.push_back(this);
    invalidate();
}

Window::Window(RootTag, TopLevelWindow& self) : m_top_level(&self), m_visible(false) {}

// The damage is reported first, while the parent chain still tells where the window is; the links
// are cut only afterwards.
Window::~Window() {
    if (m_parent) {
        invalidate();
        if (m_top_level)
            m_top_level->forget(*this);
        std::erase(m_parent->m_children, this);
        std::erase(m_parent->m_tab_list, this);
    }
    detach_children();
}

// Children are not deleted here but cut loose. With a null parent their own destructors later skip
// the unlinking, which would otherwise reach into a destroyed parent.
void Window::detach_children() {
    for (Window* child : m_children) {
        child->m_parent = nullptr;
        child->detach_from_top_level();
    }
    m_children.clear();
    m_tab_list.clear();
}

// Every window keeps its own pointer to the top level, so the whole subtree has to be cleared;
// below the detached child the parent links stay.
void Window::detach_from_top_level() {
    m_top_level = nullptr;
    for (Window* child : m_children)
        child->detach_from_top_level();
}

bool Window::is_ancestor_of(const Window& other) const {
    for (const Window* w = other.m_parent; w; w = w->m_parent) {
        if (w == this)
            return true;
    }
    return false;
}

void Window::set_rect(const Rect& rect) {
    assert(m_parent); // a top-level window's client area is the display's to set
    if (rect == m_rect)
        return;
    const bool resized = rect.size() != m_rect.size();
    // Once for the place the window leaves and once for the one it takes, as invalidate goes by
    // the current m_rect.
    invalidate();
    m_rect = rect;
    invalidate();
    // A mere move sends no event. The handler runs with m_rect already at its new value.
    if (resized) {
        ResizeEvent event(rect.size());
        dispatch(event);
    }
}

void Window::set_visible(bool visible) {
    if (visible == m_visible)
        return;
    // invalidate does nothing for a hidden window, so hiding must report the damage before the
    // flag changes, and showing after it.
    if (!visible) {
        take_focus_away_if_inside();
        invalidate();
    }
    m_visible = visible;
    if (visible)
        invalidate();
    visibility_changed();
}

bool Window::is_visible_in_tree() const {
    if (!m_top_level)
        return false;
    for (const Window* w = this; w; w = w->m_parent) {
        if (!w->m_visible)
            return false;
    }
    return true;
}

void Window::set_enabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    if (!enabled)
        take_focus_away_if_inside();
    m_enabled = enabled;
    invalidate();
}

bool Window::is_enabled_in_tree() const {
    for (const Window* w = this; w; w = w->m_parent) {
        if (!w->m_enabled)
            return false;
    }
    return true;
}

// A top-level window keeps its choice of focus while hidden; a child going out of reach
// takes the focus with it.
void Window::take_focus_away_if_inside() {
    if (!m_top_level || !m_parent)
        return;
    // When the holder is the top-level window itself, no child has the focus and there is nothing
    // to take. The capture is released either way.
    Window& holder = m_top_level->focus_holder();
    if (&holder != m_top_level && (&holder == this || is_ancestor_of(holder)))
        m_top_level->set_focused_window(nullptr, FocusReason::Programmatic);
    m_top_level->release_capture_inside(*this);
}

int Window::tab_order() const {
    if (!m_parent)
        return 0;
    const auto& list = m_parent->m_tab_list;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Window::set_tab_order(int position) {
    if (!m_parent)
        return;
    auto& list = m_parent->m_tab_list;
    std::erase(list, this);
    // Clamped after the removal, so the limit is the count of the siblings: with four children,
    // position 9 becomes 3, the end of the list.
    position = std::clamp(position, 0, int(list.size()));
    list.insert(list.begin() + position, this);
}

bool Window::can_take_focus() const {
    return is_visible_in_tree() && is_enabled_in_tree();
}

bool Window::has_focus() const {
    return m_top_level && m_top_level->is_active() && &m_top_level->focus_holder() == this;
}

void Window::set_focus(FocusReason reason) {
    // This also covers a detached window, which is never visible in the tree, so m_top_level is
    // not null below. The top-level window asks for the focus with null, meaning no child has it.
    if (!can_take_focus())
        return;
    m_top_level->set_focused_window(m_parent ? this : nullptr, reason);
}

void Window::invalidate() {
    if (is_visible_in_tree())
        m_top_level->damage_framebuffer(clip_in_framebuffer());
}

void Window::invalidate(const Rect& local) {
    if (is_visible_in_tree())
        m_top_level->damage_framebuffer(
            local.translated(origin_in_framebuffer()).intersected(clip_in_framebuffer()));
}

// Adds up the offsets to the root, whose own origin is moved back by the scrolling: scrolled down
// by 30, a direct child at y 50 lands at y 20.
Point Window::origin_in_framebuffer() const {
    if (!m_parent)
        return m_top_level ? -m_top_level->scroll_offset() : Point{};
    return m_parent->origin_in_framebuffer() + m_rect.origin();
}

// The window's rectangle cut down by each ancestor's and by the view, so damage never reaches
// outside a parent.
Rect Window::clip_in_framebuffer() const {
    if (!m_parent)
        return m_top_level ? m_top_level->view_rect() : Rect{};
    return m_parent->clip_in_framebuffer().intersected(
        m_rect.translated(m_parent->origin_in_framebuffer()));
}

// Goes from the last child to the first, so where siblings overlap the later one wins. The point
// is made relative at each step: (25, 30) over a child at (20, 10) becomes (5, 20) inside it.
// Disabled children are found too; dispatch then drops their input.
Window& Window::window_at(Point local) {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        Window& child = **it;
        if (child.m_visible && child.m_rect.contains(local))
            return child.window_at(local - child.m_rect.origin());
    }
    return *this;
}

void Window::dispatch(Event& event) {
    using Type = Event::Type;
    const Type type = event.type();
    // Only input is held back from a disabled window; painting, resizing, focus and activation
    // events still arrive.
    const bool input = type == Type::MouseDown || type == Type::MouseUp ||
                       type == Type::MouseMove || type == Type::DoubleClick ||
                       type == Type::Wheel || type == Type::KeyDown || type == Type::KeyUp;
    if (input && !is_enabled_in_tree()) {
        // Dropped: a key or the wheel must not travel on to the parent either.
        event.accept();
        return;
    }
    handle_event(event);
}

// The casts are unchecked: an event's type must match its class.
void Window::handle_event(Event& event) {
    using Type = Event::Type;
    switch (event.type()) {
    case Type::Paint:
        return paint_event(static_cast<PaintEvent&>(event));
    case Type::MouseDown:
        return mousedown_event(static_cast<MouseEvent&>(event));
    case Type::MouseUp:
        return mouseup_event(static_cast<MouseEvent&>(event));
    case Type::MouseMove:
        return mousemove_event(static_cast<MouseEvent&>(event));
    case Type::DoubleClick:
        return doubleclick_event(static_cast<MouseEvent&>(event));
    case Type::Wheel:
        return wheel_event(static_cast<WheelEvent&>(event));
    case Type::KeyDown:
        return keydown_event(static_cast<KeyEvent&>(event));
    case Type::KeyUp:
        return keyup_event(static_cast<KeyEvent&>(event));
    case Type::FocusIn:
        return focusin_event(static_cast<FocusEvent&>(event));
    case Type::FocusOut:
        return focusout_event(static_cast<FocusEvent&>(event));
    case Type::Resize:
        return resize_event(static_cast<ResizeEvent&>(event));
    case Type::Close:
        return close_event(static_cast<CloseEvent&>(event));
    case Type::Activate:
    case Type::Deactivate:
        return activation_event(static_cast<ActivationEvent&>(event));
    }
}

// The default look: only the part asked for is filled, with the button face colour.
void Window::paint_event(PaintEvent& event) {
    fill_rect(event.dc(), event.rect(), GetSysColor(COLOR_BTNFACE));
}

} // namespace ui

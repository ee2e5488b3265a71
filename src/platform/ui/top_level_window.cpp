#include "top_level_window.h"

#include "icon_image.h"
#include "paint_context.h"
#include "window_painter.h"
#include "window_system.h"

#include <cassert>
#include <iostream>
#include <utility>

namespace ui {
namespace {

// Every paint context gave back what it saved: a new save lands on the first level.
[[maybe_unused]] bool is_at_base_level(HDC dc) {
    const int depth = SaveDC(dc);
    RestoreDC(dc, depth);
    return depth == 1;
}

} // namespace

TopLevelWindow::TopLevelWindow(const Rect& outer, std::string_view title, TopLevelWindow* owner,
                               WindowKind kind)
    : Window(RootTag{}, *this), m_system(WindowSystem::the()), m_title(title),
      m_bars(m_system.metrics()) {
    m_bars.on_scroll = [this] { damage_framebuffer(view_rect()); };
    m_bars.on_damage = [this](const Rect& rect) { damage_framebuffer(rect); };
    m_bars.on_repeat_timer = [this](std::optional<std::chrono::milliseconds> delay) {
        set_repeat_timer(delay);
    };
    std::optional<BackendWindowId> owner_id;
    if (owner && owner->is_open())
        owner_id = owner->id();
    m_id = m_system.backend().create_window({outer, title, owner_id, kind});
    m_system.add(*this);
    if (m_id)
        apply_geometry();
}

TopLevelWindow::~TopLevelWindow() {
    set_repeat_timer(std::nullopt);
    detach_children();
    m_system.remove(*this);
    if (m_id)
        m_system.backend().destroy_window(*m_id);
}

void TopLevelWindow::set_title(std::string_view utf8) {
    m_title = utf8;
    if (m_id)
        m_system.backend().set_title(*m_id, utf8);
}

bool TopLevelWindow::set_icon(HBITMAP colour, HBITMAP mask) {
    const std::optional<IconImage> icon = icon_from_bitmaps(colour, mask);
    if (!icon)
        return false;
    set_icon(std::span(&*icon, 1));
    return true;
}

void TopLevelWindow::set_icon(std::span<const IconImage> icons) {
    if (m_id)
        m_system.backend().set_icon(*m_id, icons);
}

void TopLevelWindow::set_outer_rect(const Rect& outer) {
    if (!m_id)
        return;
    m_system.backend().set_outer_rect(*m_id, outer);
    if (apply_geometry()) {
        ResizeEvent event(client_size());
        dispatch(event);
    }
}

void TopLevelWindow::set_client_size(Size size) {
    const Rect outer = outer_rect();
    const Size frame = {outer.width - client_rect().width, outer.height - client_rect().height};
    set_outer_rect({outer.x, outer.y, size.width + frame.width, size.height + frame.height});
}

void TopLevelWindow::activate() {
    if (m_id)
        m_system.backend().activate(*m_id);
}

// Returns true if the client area changed size. The pixels are asked for each time: the
// display may have replaced its surface without a change of size.
bool TopLevelWindow::apply_geometry() {
    const WindowGeometry before = m_geometry;
    const bool had_pixels = !m_framebuffer.size().is_empty();
    m_geometry = m_system.backend().geometry(*m_id);
    // A framebuffer is its pixels: a first resize that failed may leave a context without any.
    const auto changed = [&] { return client_size() != before.client.size() || !had_pixels; };
    const std::optional<Surface> surface = m_system.backend().surface(*m_id);
    if (!changed() && m_framebuffer.is_current(client_size(), surface))
        return false;
    // Without pixels of the new size the window goes back to the size it had; without any at
    // all it stays as it is, and its next paint tries again.
    if (!m_framebuffer.resize(client_size(), surface) && had_pixels)
        (void)return_to(before);
    m_rect = Rect::at({}, client_size());
    relayout();
    damage_all();
    return changed();
}

// The display is asked for the old size, and the pixels of whatever size it then gives.
bool TopLevelWindow::return_to(const WindowGeometry& before) {
    m_system.backend().set_outer_rect(*m_id, before.outer);
    m_geometry = m_system.backend().geometry(*m_id);
    return m_framebuffer.resize(client_size(), m_system.backend().surface(*m_id));
}

// A window whose last resize found no pixels at all tries again at each paint, its damage kept
// until it has them.
bool TopLevelWindow::has_pixels() {
    if (!m_framebuffer.size().is_empty())
        return true;
    if (!m_framebuffer.resize(client_size(), m_system.backend().surface(*m_id)))
        return false;
    damage_all();
    return true;
}

// Said once, not at every paint that finds it so, and again after the pixels came back.
void TopLevelWindow::say_whether_drawn(bool drawn) {
    if (drawn) {
        m_said_undrawn = false;
        return;
    }
    if (!std::exchange(m_said_undrawn, true))
        std::cerr << "ui: cannot draw the window \"" << m_title
                  << "\": no memory for its pixels; it is drawn once there is\n";
}

void TopLevelWindow::relayout() {
    m_bars.layout(client_size(), m_extent);
}

void TopLevelWindow::set_content_extent(Size extent) {
    if (extent == m_extent)
        return;
    m_extent = extent;
    relayout();
    damage_all();
}

void TopLevelWindow::scroll_to(Point offset) {
    m_bars.scroll_to(offset);
}

void TopLevelWindow::damage_framebuffer(const Rect& rect) {
    m_damage.add(rect.intersected(Rect::at({}, client_size())));
}

void TopLevelWindow::visibility_changed() {
    if (!m_id)
        return;
    if (is_visible()) {
        m_system.backend().show(*m_id);
        damage_all();
    } else {
        cancel_mouse();
        m_system.backend().hide(*m_id);
    }
}

void TopLevelWindow::set_repeat_timer(std::optional<std::chrono::milliseconds> delay) {
    if (m_repeat_timer)
        m_system.cancel_timer(*m_repeat_timer);
    m_repeat_timer.reset();
    if (delay)
        m_repeat_timer = m_system.start_timer(*delay, [this] {
            m_repeat_timer.reset();
            m_bars.repeat();
        });
}

void TopLevelWindow::cancel_mouse() {
    m_mouse.release_capture();
    m_bars.cancel_tracking();
}

void TopLevelWindow::forget(const Window& window) {
    if (m_focused && (m_focused == &window || window.is_ancestor_of(*m_focused)))
        m_focused = nullptr;
    m_mouse.release_capture_inside(window);
}

void TopLevelWindow::set_focused_window(Window* window, FocusReason reason) {
    if (window == this)
        window = nullptr;
    assert(!window || window->top_level() == this);
    if (window == m_focused)
        return;
    Window& old_holder = focus_holder();
    m_focused = window;
    if (!m_active)
        return;
    send_focus(old_holder, Event::Type::FocusOut, reason);
    // The old holder's handler may have moved the focus on; then that move has told everyone.
    if (m_focused == window)
        send_focus(focus_holder(), Event::Type::FocusIn, reason);
}

void TopLevelWindow::send_focus(Window& window, Event::Type type, FocusReason reason) {
    if (type == Event::Type::FocusIn && on_focus_arrived)
        on_focus_arrived(window);
    FocusEvent event(type, reason);
    window.dispatch(event);
}

void TopLevelWindow::focus_next(TabDirection direction) {
    if (Window* next = next_tab_stop(*this, m_focused, direction))
        set_focused_window(next, FocusReason::TabKey);
}

void TopLevelWindow::close_event(CloseEvent&) {
    hide();
}

void TopLevelWindow::wheel_event(WheelEvent& event) {
    if (!m_bars.wheel_event(event))
        event.ignore();
}

void TopLevelWindow::mouse_input(const MouseEvent& event) {
    // A press on a bar belongs to the bars until its release; one elsewhere, to the windows.
    if (!m_mouse.capture() && m_bars.mouse_event(event))
        return;
    m_mouse.route(*this, event);
}

void TopLevelWindow::wheel_input(const WheelEvent& event) {
    m_mouse.route_wheel(*this, event);
}

void TopLevelWindow::key_input(const KeyEvent& event) {
    const Modifiers modifiers = event.modifiers();
    if (event.type() == Event::Type::KeyDown && event.key() == Key::Tab &&
        !modifiers.contains(Modifier::Control) && !modifiers.contains(Modifier::Alt)) {
        focus_next(modifiers.contains(Modifier::Shift) ? TabDirection::Backward
                                                       : TabDirection::Forward);
        return;
    }
    for (Window* window = &focus_holder(); window;) {
        Window* parent = window->parent();
        KeyEvent copy = event;
        window->dispatch(copy);
        if (copy.is_accepted())
            return;
        window = parent;
    }
}

void TopLevelWindow::activation_input(bool active) {
    if (active == m_active)
        return;
    if (active) {
        m_active = true;
        if (m_focused && !m_focused->can_take_focus())
            m_focused = nullptr;
        send_focus(focus_holder(), Event::Type::FocusIn, FocusReason::Activation);
        ActivationEvent event(Event::Type::Activate);
        dispatch(event);
    } else {
        send_focus(focus_holder(), Event::Type::FocusOut, FocusReason::Activation);
        m_active = false;
        ActivationEvent event(Event::Type::Deactivate);
        dispatch(event);
    }
}

void TopLevelWindow::close_input() {
    CloseEvent event;
    dispatch(event);
}

void TopLevelWindow::reconfigure_input() {
    if (m_id && apply_geometry()) {
        ResizeEvent event(client_size());
        dispatch(event);
    }
}

void TopLevelWindow::paint(std::vector<std::exception_ptr>& errors) {
    if (!m_id || !is_visible() || m_damage.is_empty())
        return;
    const bool drawn = has_pixels();
    say_whether_drawn(drawn);
    if (!drawn)
        return;
    const Rect pixels = Rect::at({}, m_framebuffer.size());
    std::vector<Rect> rects;
    for (const Rect& rect : m_damage.take()) {
        if (const Rect inside = rect.intersected(pixels); !inside.is_empty())
            rects.push_back(inside);
    }
    const HDC dc = m_framebuffer.dc();
    for (std::exception_ptr& error : paint_tree(*this, dc, rects))
        errors.push_back(std::move(error));
    for (const Rect& rect : rects) {
        const PaintContext context(dc, {}, rect);
        m_bars.paint(dc, rect);
    }
    assert(is_at_base_level(dc));
    m_system.backend().present(*m_id, m_framebuffer.pixels(), rects);
}

} // namespace ui

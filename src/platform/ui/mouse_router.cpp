/*
 * Picks the window each mouse or wheel event goes to and hands it a copy in that window's own
 * coordinates. Both routes start from target(), where a capture outranks the pointer's position; a
 * press sets that capture, and a release that leaves no button down clears it.
 */
#include "mouse_router.h"

#include "window.h"

namespace ui {

Window& MouseRouter::target(Window& root, Point framebuffer_point) const {
    if (m_capture)
        return *m_capture;
    return root.window_at(framebuffer_point - root.origin_in_framebuffer());
}

void MouseRouter::route(Window& root, const MouseEvent& event) {
    Window& window = target(root, event.position());
    const Event::Type type = event.type();
    if (type == Event::Type::MouseDown || type == Event::Type::DoubleClick)
        m_capture = &window;
    // Let go before the handler runs: it may open a modal box or destroy the window.
    if (type == Event::Type::MouseUp && event.buttons().empty())
        m_capture = nullptr;
    MouseEvent local = event.translated(-window.origin_in_framebuffer());
    window.dispatch(local);
}

void MouseRouter::route_wheel(Window& root, const WheelEvent& event) {
    for (Window* window = &target(root, event.position()); window;) {
        // Read before the dispatch, since a handler may destroy this window and its parent could
        // not be asked for afterwards.
        Window* parent = window->parent();
        WheelEvent local = event.translated(-window->origin_in_framebuffer());
        window->dispatch(local);
        if (local.is_accepted())
            return;
        window = parent;
    }
}

void MouseRouter::release_capture_inside(const Window& window) {
    if (m_capture && (m_capture == &window || window.is_ancestor_of(*m_capture)))
        m_capture = nullptr;
}

} // namespace ui

#pragma once

// Where the mouse goes inside one top-level window: to the window under the pointer, or,
// from a button press until every button is up again, to the window that took the press
// (the capture), wherever the pointer is meanwhile.

#include "event.h"
#include "forward.h"

namespace ui {

class MouseRouter {
public:
    // `event` in framebuffer coordinates.
    void route(Window& root, const MouseEvent& event);
    // The wheel goes to the window under the pointer, then up through its parents until one
    // accepts it.
    void route_wheel(Window& root, const WheelEvent& event);

    [[nodiscard]] Window* capture() const { return m_capture; }
    void release_capture() { m_capture = nullptr; }
    // Drops the capture if `window` or one of its descendants holds it.
    void release_capture_inside(const Window& window);

private:
    [[nodiscard]] Window& target(Window& root, Point framebuffer_point) const;

    Window* m_capture = nullptr;
};

} // namespace ui

/*
 * Forwards window calls to the wrapped display and keeps a copy per window of the pixels
 * presented, which a test reads through screen(). Creation, a new outer rectangle and a
 * reconfiguration event lead to fit(), which gives the copy the size of the client area; present()
 * fits it too and then copies the given rectangles. The wrapped display is called first, because
 * fit() reads the geometry that call leaves behind.
 */
#include "observed_display.h"

#include <algorithm>

namespace reliability {

const ObservedDisplay::Screen& ObservedDisplay::screen(ui::BackendWindowId id) const {
    // One shared empty screen lets a reference be returned without adding an entry to the map for
    // an unknown id.
    static const Screen s_none;
    const auto it = m_screens.find(id);
    return it == m_screens.end() ? s_none : it->second;
}

std::optional<ui::BackendWindowId>
ObservedDisplay::create_window(const ui::WindowRequest& request) {
    const auto id = m_display.create_window(request);
    if (id)
        fit(*id);
    return id;
}

void ObservedDisplay::destroy_window(ui::BackendWindowId id) {
    m_display.destroy_window(id);
    m_screens.erase(id);
}

void ObservedDisplay::set_outer_rect(ui::BackendWindowId id, const ui::Rect& outer) {
    m_display.set_outer_rect(id, outer);
    fit(id);
}

std::optional<ui::BackendEvent> ObservedDisplay::wait_event() {
    return observed(m_display.wait_event());
}

std::optional<ui::BackendEvent>
ObservedDisplay::wait_event_until(std::chrono::steady_clock::time_point deadline) {
    return observed(m_display.wait_event_until(deadline));
}

// A resize by the display's user has already reshaped the display's own pixels.
std::optional<ui::BackendEvent> ObservedDisplay::observed(std::optional<ui::BackendEvent> event) {
    if (event && std::holds_alternative<ui::Reconfigured>(event->input))
        fit(event->window);
    return event;
}

void ObservedDisplay::fit(ui::BackendWindowId id) {
    const ui::Size size = m_display.geometry(id).client.size();
    Screen& screen = m_screens[id];
    // An unchanged size keeps the pixels, so present() can call this every time; a changed one
    // blanks the whole mirror to 0, overlap included.
    if (screen.width == size.width && screen.height == size.height)
        return;
    screen.width = std::max(size.width, 0);
    screen.height = std::max(size.height, 0);
    screen.pixels.assign(std::size_t(screen.width) * std::size_t(screen.height), 0);
}

void ObservedDisplay::present(ui::BackendWindowId id, const gdi::PixelView& framebuffer,
                              std::span<const ui::Rect> rects) {
    m_display.present(id, framebuffer, rects);
    fit(id);
    Screen& screen = m_screens[id];
    ++screen.presents;
    // Clipping to both sizes keeps the row copies within both buffers: a 100x80 mirror and a
    // 120x60 framebuffer share 100x60.
    const ui::Rect area = ui::Rect{0, 0, screen.width, screen.height}.intersected(
        {0, 0, framebuffer.width, framebuffer.height});
    for (const ui::Rect& rect : rects) {
        const ui::Rect r = rect.intersected(area);
        for (int y = r.y; y < r.bottom(); ++y) {
            const std::uint32_t* source = framebuffer.row32(y) + r.x;
            std::uint32_t* target = &screen.pixels[std::size_t(y) * std::size_t(screen.width)];
            // Clearing the top byte makes stored pixels comparable with 0x00RRGGBB values:
            // 0xFF102030 becomes 0x102030.
            std::transform(source, source + r.width, target + r.x,
                           [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
        }
    }
}

} // namespace reliability

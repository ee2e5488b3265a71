/*
 * Records the size each new child of the root has when first mapped, and its later size changes,
 * from X events on a connection of its own. Both public queries drain the event queue through
 * read_events, which keeps the records up to date. A window created before the watch has no
 * record, so the watch must come first.
 */
#include "window_sizes.h"

#include <X11/Xlib.h>
#include <poll.h>

namespace e2e {

std::string to_string(WindowSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

WindowSizeWatch::WindowSizeWatch(const std::string& display_name) : m_display(display_name) {
    XSelectInput(m_display.raw(), m_display.root(), SubstructureNotifyMask);
    // The server has the event selection before the constructor returns, so no window created
    // afterwards is missed.
    m_display.sync();
}

std::optional<WindowId> WindowSizeWatch::wait_for_mapped(const std::string& title,
                                                         std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const WindowId window : read_events()) {
            if (m_display.title(window) == title)
                return window;
        }
        // Rounded up so that 0.4 ms left still waits 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return std::nullopt;
        pollfd connection{ConnectionNumber(m_display.raw()), POLLIN, 0};
        // The result does not matter: after data, a timeout or a signal the loop reads events once
        // more before it checks the time.
        poll(&connection, 1, int(left));
    }
}

std::optional<WindowSizes> WindowSizeWatch::sizes(WindowId window) {
    // Brings in the events the server has already sent, so the copy returned is current.
    m_display.sync();
    read_events();
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return std::nullopt;
    return it->second.sizes;
}

std::vector<WindowId> WindowSizeWatch::read_events() {
    Display* display = m_display.raw();
    std::vector<WindowId> mapped;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case CreateNotify:
            // A window of the root's: its own events are asked for at once, before its
            // maker can have mapped it in all likelihood (and a window mapped before then
            // is reported as mapped at its size then, with nothing lost after).
            if (event.xcreatewindow.parent == m_display.root()) {
                m_windows[event.xcreatewindow.window].size = {event.xcreatewindow.width,
                                                              event.xcreatewindow.height};
                // Still needed once a window manager reparents the window into its frame, when the
                // root's selection no longer covers it.
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
            }
            break;
        case ConfigureNotify:
            if (const auto it = m_windows.find(event.xconfigure.window); it != m_windows.end()) {
                Watched& watched = it->second;
                const WindowSize size{event.xconfigure.width, event.xconfigure.height};
                // A child of the root is reported through both selections, and a move repeats the
                // old size; neither adds an entry. Created at 620 by 614 and set to 610 by 580
                // before mapping, a window has only 610 by 580 as its mapped size.
                if (watched.sizes.when_mapped && !(size == watched.size))
                    watched.sizes.after_mapping.push_back(size);
                watched.size = size;
            }
            break;
        case MapNotify:
            // Only the first mapping counts, so a second report or a later remapping leaves the
            // recorded size alone.
            if (const auto it = m_windows.find(event.xmap.window);
                it != m_windows.end() && !it->second.sizes.when_mapped) {
                it->second.sizes.when_mapped = it->second.size;
                mapped.push_back(event.xmap.window);
            }
            break;
        default:
            break;
        }
    }
    return mapped;
}

} // namespace e2e

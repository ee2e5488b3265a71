#pragma once

// The sizes the server's new top-level windows have had, from their creation on, as reported to
// a connection of the watcher's own: the size each was mapped at and every change after. A
// window that is resized once it is on the screen shows a frame of the wrong size first.

#include "support.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct WindowSize {
    int width = 0;
    int height = 0;

    friend bool operator==(WindowSize, WindowSize) = default;
};

std::string to_string(WindowSize);

// For gtest's messages.
inline std::ostream& operator<<(std::ostream& out, WindowSize size) {
    return out << to_string(size);
}

struct WindowSizes {
    std::optional<WindowSize> when_mapped;
    std::vector<WindowSize> after_mapping; // each change of size, in order
};

class WindowSizeWatch {
public:
    // Watches the windows made on the root of `display_name` from now on.
    explicit WindowSizeWatch(const std::string& display_name);

    // Reads the server's reports as they come until a window called `title` is mapped, and
    // returns it; nullopt if none is within `timeout`. Read as they come, the reports of a new
    // window are asked for before its maker can in all likelihood have mapped it.
    std::optional<WindowId> wait_for_mapped(const std::string& title,
                                            std::chrono::milliseconds timeout);

    // What the server has reported of `window` so far; nullopt if it was made before the watch.
    std::optional<WindowSizes> sizes(WindowId window);

private:
    // Returns the windows mapped meanwhile.
    std::vector<WindowId> read_events();

    struct Watched {
        WindowSize size;
        WindowSizes sizes;
    };

    XDisplay m_display;
    std::map<WindowId, Watched> m_windows;
};

} // namespace e2e

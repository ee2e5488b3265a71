#pragma once

// Runs the program, as its entry point does, on a display in memory: once its window is up
// and painted, clicks the selector's items one by one through the display's input (a press
// and a release in the middle of the item's band), letting the program handle and paint each
// click before the next, then takes the pixels of the window's client area and closes the
// window. The program's own description and icon must be built into the executable.

#include "picture.h"
#include "platform/gdi/gdi.h"

#include <optional>
#include <string>
#include <vector>

namespace snapshot {

struct Scene {
    std::vector<int> steps; // item numbers, 1 for the first
    int dpi = 96;
    std::optional<COLORREF> text_colour; // for the desktop's window text
};

struct SnapshotError {
    // Refused: the scene asks for what the window does not have (an item it lacks, an item
    // out of sight). Failed: the program did not start, showed an error, or did not end well.
    enum class Kind : std::uint8_t { Refused, Failed };
    Kind kind;
    std::string message; // one line
};

struct Snapshot {
    std::optional<Picture> picture = {};
    std::optional<SnapshotError> error = {}; // when there is no picture
};

[[nodiscard]] Snapshot take_snapshot(const Scene&);

} // namespace snapshot

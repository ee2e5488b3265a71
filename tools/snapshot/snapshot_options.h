#pragma once

// The command line of transparent-bitmap-snapshot.

#include "platform/gdi/gdi.h"
#include "platform/ui/geometry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace snapshot {

struct Options {
    std::vector<int> steps; // the selector's items to click in order, 1 for the first
    int dpi = 96;
    std::optional<COLORREF> text_colour; // the desktop's window-text colour; its own if none
    std::optional<ui::Rect> crop;        // in the client area, applied before the zoom
    int zoom = 1;
    std::string output;
    bool help = false; // nothing else is read then
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error; // one line, when there are no options
};

// The arguments after the program's name. Checks each value's form and range; whether the
// steps and the crop fit the window is only known once the program runs.
[[nodiscard]] ParsedOptions parse_options(std::span<const std::string_view> arguments);

extern const std::string_view usage;

} // namespace snapshot

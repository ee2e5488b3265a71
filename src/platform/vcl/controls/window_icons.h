#pragma once

// The pictures a form's window offers the desktop as its icon, for the desktop to pick the
// size it shows: every image of the resource WINDOWICONS where the program has it built in,
// else the application's icon alone, else none. Made when a window is made and not kept, since
// the largest is 256 by 256 pixels.

#include "platform/ui/backend.h"

#include <vector>

namespace vcl {

class TApplication;

// Throws EInvalidGraphic if WINDOWICONS cannot be read.
[[nodiscard]] std::vector<ui::IconImage> window_icons(const TApplication&);

} // namespace vcl

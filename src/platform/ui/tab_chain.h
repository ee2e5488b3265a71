#pragma once

// Where Tab and Shift+Tab move the keyboard focus: the windows of a tree in tab order, that
// is depth first, each window's children in their tab order, and among them the tab stops
// that can take the focus. Windows inside a hidden or disabled window are out of reach.

#include "forward.h"

#include <cstdint>

namespace ui {

enum class TabDirection : std::uint8_t { Forward, Backward };

// The tab stop after (or before) `from`, wrapping round; from the root or a window outside
// the chain, the first (or last) one. nullptr if the tree has no tab stop.
[[nodiscard]] Window* next_tab_stop(Window& root, const Window* from, TabDirection);

} // namespace ui

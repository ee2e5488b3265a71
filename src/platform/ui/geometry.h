#pragma once

// The window system measures in the graphics layer's points, sizes and rectangles.

#include "platform/gdi/geometry.h"

namespace ui {

using gdi::Point;
using gdi::Rect;
using gdi::Size;

} // namespace ui

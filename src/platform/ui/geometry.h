#pragma once

// The window system measures in the graphics layer's points, sizes and rectangles.

#include "platform/gdi/geometry.h"

namespace ui {

using gdi::Point;
using gdi::Rect;
using gdi::Size;

// Windows, surfaces and framebuffers are never smaller than a pixel, whatever is asked.
constexpr Size at_least_a_pixel(Size size) {
    return {size.width < 1 ? 1 : size.width, size.height < 1 ? 1 : size.height};
}

} // namespace ui

#pragma once

// Points, sizes and rectangles of the class library: the graphics layer's own, so they pass
// to it unchanged. Rectangles leave out their right and bottom edges.

#include "platform/gdi/gdi.h"

namespace vcl {

using TPoint = POINT;
using TSize = SIZE;
using TRect = RECT;

constexpr TPoint Point(int x, int y) {
    return {x, y};
}
constexpr TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
constexpr TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace vcl

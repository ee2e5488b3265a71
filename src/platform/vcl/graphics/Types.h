#pragma once

// Points, sizes and rectangles of the class library: the graphics layer's own, so they pass
// to it unchanged. Rectangles leave out their right and bottom edges.

#include "platform/gdi/gdi.h"

#include <array>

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
// The one-pixel frame of a non-empty rectangle as four disjoint edges: the top and bottom rows
// whole, the sides between them.
constexpr std::array<TRect, 4> frame_edges(const TRect& r) {
    return {{{r.left, r.top, r.right, r.top + 1},
             {r.left, r.bottom - 1, r.right, r.bottom},
             {r.left, r.top + 1, r.left + 1, r.bottom - 1},
             {r.right - 1, r.top + 1, r.right, r.bottom - 1}}};
}

// The rectangle moved in by `by` pixels on every side.
constexpr TRect inset(const TRect& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// A frame `line` pixels wide is `line` nested one-pixel frames, the outermost first: `draw`
// gets each.
template <typename Draw>
constexpr void for_each_ring(const TRect& r, int line, Draw draw) {
    for (int i = 0; i < line; ++i)
        draw(inset(r, i));
}

} // namespace vcl

#pragma once

// Rectangles inside the layer, in 64-bit device coordinates: wide enough that adding any
// origin to any 32-bit logical coordinate cannot overflow. Like RECT they leave out their
// right and bottom edges.

#include "gdi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gdi::detail {

struct Box {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    static constexpr Box from(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    static constexpr Box sized(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
        return {x, y, x + w, y + h};
    }

    [[nodiscard]] constexpr bool empty() const { return left >= right || top >= bottom; }
    [[nodiscard]] constexpr std::int64_t width() const { return right - left; }
    [[nodiscard]] constexpr std::int64_t height() const { return bottom - top; }
    [[nodiscard]] constexpr bool contains(std::int64_t x, std::int64_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    [[nodiscard]] constexpr Box intersected(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    [[nodiscard]] constexpr Box translated(std::int64_t dx, std::int64_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // The box as a RECT; only for boxes already inside a bitmap, whose edges fit in a LONG.
    [[nodiscard]] RECT to_rect() const {
        return {LONG(left), LONG(top), LONG(right), LONG(bottom)};
    }
};

// The clip of a context that nothing has narrowed: every LONG coordinate plus any origin.
inline constexpr Box unclipped = {
    std::numeric_limits<std::int64_t>::min() / 4, std::numeric_limits<std::int64_t>::min() / 4,
    std::numeric_limits<std::int64_t>::max() / 4, std::numeric_limits<std::int64_t>::max() / 4};

} // namespace gdi::detail

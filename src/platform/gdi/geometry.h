#pragma once

// Points, sizes and rectangles in whole pixels, for this layer and every layer above it. A
// rectangle is half-open: it holds the pixels from x to right() - 1 and from y to bottom() - 1,
// so right() and bottom() lie outside it and a rectangle of width 0 holds nothing. RECT, the
// platform's own form, is converted where the platform's calls take or give one.

#include "gdi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gdi {

struct Point {
    int x = 0;
    int y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr bool is_empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr Rect from_edges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
    static constexpr Rect at(Point origin, Size size) {
        return {origin.x, origin.y, size.width, size.height};
    }

    [[nodiscard]] constexpr int right() const { return x + width; }
    [[nodiscard]] constexpr int bottom() const { return y + height; }
    [[nodiscard]] constexpr Point origin() const { return {x, y}; }
    [[nodiscard]] constexpr Size size() const { return {width, height}; }
    [[nodiscard]] constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] constexpr bool is_empty() const { return width <= 0 || height <= 0; }

    [[nodiscard]] constexpr bool contains(Point p) const {
        return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
    }
    [[nodiscard]] constexpr bool contains(const Rect& other) const {
        return other.is_empty() || (other.x >= x && other.y >= y && other.right() <= right() &&
                                    other.bottom() <= bottom());
    }
    [[nodiscard]] constexpr bool intersects(const Rect& other) const {
        return !intersected(other).is_empty();
    }

    // An empty result is always {0, 0, 0, 0}, so empty rectangles compare equal.
    [[nodiscard]] constexpr Rect intersected(const Rect& other) const {
        const Rect r =
            from_edges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                       std::min(bottom(), other.bottom()));
        return r.is_empty() ? Rect{} : r;
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    [[nodiscard]] constexpr Rect united(const Rect& other) const {
        if (is_empty())
            return other.is_empty() ? Rect{} : other;
        if (other.is_empty())
            return *this;
        return from_edges(std::min(x, other.x), std::min(y, other.y),
                          std::max(right(), other.right()), std::max(bottom(), other.bottom()));
    }
    [[nodiscard]] constexpr Rect translated(Point delta) const {
        return {x + delta.x, y + delta.y, width, height};
    }
    [[nodiscard]] constexpr Rect shrunken(int left, int top, int right_side,
                                          int bottom_side) const {
        return {x + left, y + top, width - left - right_side, height - top - bottom_side};
    }
    [[nodiscard]] constexpr Rect inflated(int amount) const {
        return shrunken(-amount, -amount, -amount, -amount);
    }
    [[nodiscard]] constexpr Rect centered_in(const Rect& outer) const {
        return {outer.x + (outer.width - width) / 2, outer.y + (outer.height - height) / 2, width,
                height};
    }

    // At the edge of the platform's own calls, which take RECTs.
    static constexpr Rect from(const RECT& r) {
        return from_edges(r.left, r.top, r.right, r.bottom);
    }
    [[nodiscard]] constexpr RECT to_rect() const { return {x, y, right(), bottom()}; }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace gdi

namespace gdi::detail {

// Inside the layer, device coordinates are 64-bit: wide enough that adding any origin to any
// 32-bit logical coordinate cannot overflow, which int rectangles could. Same half-open rule.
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
    // The smallest box holding both; both must be non-empty.
    [[nodiscard]] constexpr Box united(const Box& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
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

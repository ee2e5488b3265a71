#pragma once

// Points, sizes and rectangles in whole pixels. A rectangle is half-open: it holds the pixels
// from x to right() - 1 and from y to bottom() - 1, so right() and bottom() lie outside it and
// a rectangle of width 0 holds nothing.

#include "platform/gdi/gdi.h"

#include <algorithm>

namespace ui {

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

    [[nodiscard]] constexpr RECT to_rect() const { return {x, y, right(), bottom()}; }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace ui

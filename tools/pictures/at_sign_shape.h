#pragma once

// The at sign's outline: strokes laid out in quarter pixels, sampled at pixel centres, and the
// drop shadow they cast.

#include "grid.h"

#include <cstdint>

namespace pictures {

// What each pixel of picture A shows.
enum class Part : std::uint8_t { Teal, Marble, Shadow };
using Parts = Grid<Part>;

inline bool is_figure(Part p) {
    return p != Part::Teal;
}

// The geometry is laid out in quarter pixels; pixel (x, y) is sampled at its centre.
constexpr std::int64_t kQuarter = 4;
constexpr std::int64_t q(double pixels) {
    return std::int64_t(pixels * kQuarter);
}

struct Point {
    std::int64_t x;
    std::int64_t y;
};

// The at sign as strokes: a big ring open at the lower right, and inside it a small "a" made of
// an oval bowl with a stem on its right. The stem runs down into a hook that swings right and up
// into the ring, so the whole sign is one stroke.
struct AtSignLayout {
    Point ring_centre{q(91.5), q(92.5)};
    std::int64_t ring_outer = q(72);
    std::int64_t stroke = q(17);
    Point tail_direction{q(60), q(110)}; // where the ring ends, clockwise from three o'clock

    Point bowl_centre{q(95.25), q(89.25)}; // the counter's right edge is the stem's left edge
    std::int64_t counter_rx = q(15.75);
    std::int64_t counter_ry = q(23.25);
    std::int64_t bowl_thickness = q(14);
    std::int64_t stem_top = q(56);
    std::int64_t hook_centre_y = q(94);

    int shadow_dx = 5;
    int shadow_dy = 6;
};

// Strokes in marble, and their drop shadow where it falls beside them.
Parts rasterise_at_sign(const AtSignLayout& layout);

} // namespace pictures

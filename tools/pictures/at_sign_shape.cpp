/*
 * Decides for each pixel centre whether a stroke covers it, then derives the drop shadow by
 * shifting the resulting mask. The sign is a union of ring, hook and "a", whose joints are
 * computed from the layout so that the pieces meet. All tests use whole quarter pixels, so no
 * rounding of fractions can move the outline.
 */
#include "at_sign_shape.h"

namespace pictures {
namespace {

// Pixel 10 gives 10 * 4 + 2 = 42, which is 10.5 pixels.
Point pixel_centre(int x, int y) {
    return {x * kQuarter + kQuarter / 2, y * kQuarter + kQuarter / 2};
}

// The ellipse equation is multiplied out to avoid division, and points on the outline count as
// inside. It needs 64 bits: for the ring's radius of 288 the right side is about 6.9 billion.
bool in_ellipse(Point p, Point centre, std::int64_t rx, std::int64_t ry) {
    const std::int64_t dx = p.x - centre.x;
    const std::int64_t dy = p.y - centre.y;
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

bool in_rect(Point p, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

class AtSignShape {
public:
    explicit AtSignShape(const AtSignLayout& l) : m_layout(l) {
        m_ring_inner = l.ring_outer - l.stroke;
        m_stem_left = l.bowl_centre.x + l.counter_rx;
        const std::int64_t stem_middle = m_stem_left + l.stroke / 2;
        const std::int64_t ring_right_middle = l.ring_centre.x + m_ring_inner + l.stroke / 2;
        // The hook spans from the middle of the stem to the middle of the ring's right side. By
        // default these lie at x = 478 and 620, giving centre 549 and radius 71.
        m_hook_centre = {(stem_middle + ring_right_middle) / 2, l.hook_centre_y};
        m_hook_radius = (ring_right_middle - stem_middle) / 2;
    }

    bool covers(Point p) const { return in_ring(p) || in_hook(p) || in_a(p); }

private:
    bool in_ring(Point p) const {
        if (!in_ellipse(p, m_layout.ring_centre, m_layout.ring_outer, m_layout.ring_outer) ||
            in_ellipse(p, m_layout.ring_centre, m_ring_inner, m_ring_inner)) {
            return false;
        }
        const std::int64_t dx = p.x - m_layout.ring_centre.x;
        const std::int64_t dy = p.y - m_layout.ring_centre.y;
        // y grows downwards, so the gap runs from three o'clock to the tail direction. The cross
        // product is positive on the three o'clock side of that direction. At dy = 0 the right
        // side is already gap, and in_hook's leg starts on that same row to close it.
        const bool in_gap =
            dy >= 0 && dx * m_layout.tail_direction.y - dy * m_layout.tail_direction.x > 0;
        return !in_gap;
    }

    // Stem foot: a half ring below the hook centre, and its right leg rising to meet the ring at
    // three o'clock.
    bool in_hook(Point p) const {
        const std::int64_t outer = m_hook_radius + m_layout.stroke / 2;
        const std::int64_t inner = m_hook_radius - m_layout.stroke / 2;
        // Only the lower half ring is kept; its left end has the stem's width and starts where the
        // stem stops.
        const bool bend = p.y >= m_hook_centre.y && in_ellipse(p, m_hook_centre, outer, outer) &&
                          !in_ellipse(p, m_hook_centre, inner, inner);
        const bool leg = in_rect(p, m_hook_centre.x + inner, m_layout.ring_centre.y,
                                 m_hook_centre.x + outer, m_hook_centre.y);
        return bend || leg;
    }

    bool in_a(Point p) const {
        const bool bowl =
            in_ellipse(p, m_layout.bowl_centre, m_layout.counter_rx + m_layout.bowl_thickness,
                       m_layout.counter_ry + m_layout.bowl_thickness) &&
            !in_ellipse(p, m_layout.bowl_centre, m_layout.counter_rx, m_layout.counter_ry);
        // The stem starts at the counter's rightmost point, so it covers the bowl's right side
        // without cutting into the counter.
        const bool stem = in_rect(p, m_stem_left, m_layout.stem_top, m_stem_left + m_layout.stroke,
                                  m_layout.hook_centre_y);
        return bowl || stem;
    }

    AtSignLayout m_layout;
    std::int64_t m_ring_inner = 0;
    std::int64_t m_stem_left = 0;
    Point m_hook_centre{0, 0};
    std::int64_t m_hook_radius = 0;
};

} // namespace

Parts rasterise_at_sign(const AtSignLayout& layout) {
    const AtSignShape shape(layout);
    // Strokes have their own mask so that shadow pixels cast no further shadow.
    Grid<std::uint8_t> strokes(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            strokes(x, y) = shape.covers(pixel_centre(x, y)) ? 1 : 0;
        }
    }
    Parts parts(kSide, kSide, Part::Teal);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Looks back to the pixel that would cast the shadow: by default a stroke at (40, 50)
            // shades (45, 56). Marble is tested first, so shadow never covers a stroke.
            const int sx = x - layout.shadow_dx;
            const int sy = y - layout.shadow_dy;
            if (strokes(x, y) != 0) {
                parts(x, y) = Part::Marble;
            } else if (strokes.contains(sx, sy) && strokes(sx, sy) != 0) {
                parts(x, y) = Part::Shadow;
            }
        }
    }
    return parts;
}

} // namespace pictures

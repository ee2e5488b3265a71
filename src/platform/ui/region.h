#pragma once

// A set of pixels kept as disjoint rectangles: what a paint may touch once children and
// sibling windows above have been cut out of it. Cutting only ever splits rectangles, so the
// set stays exact.

#include "geometry.h"

#include <span>
#include <vector>

namespace ui {

class Region {
public:
    Region() = default;
    explicit Region(const Rect&);
    // The rectangles must be disjoint, as a damage list's are.
    explicit Region(std::span<const Rect> disjoint);

    void subtract(const Rect&);
    [[nodiscard]] Region intersected(const Rect&) const;
    [[nodiscard]] Region translated(Point) const;

    [[nodiscard]] bool is_empty() const { return m_rects.empty(); }
    [[nodiscard]] const std::vector<Rect>& rects() const { return m_rects; }

private:
    std::vector<Rect> m_rects;
};

} // namespace ui

#pragma once

// The damage of one top-level window between two paints, in its client coordinates.
// Rectangles that overlap are merged into the one rectangle holding both, so the list stays
// disjoint and short; past a handful of pieces it collapses into their bounding rectangle,
// because one larger paint is cheaper than many small ones.

#include "geometry.h"

#include <vector>

namespace ui {

class Damage {
public:
    void add(const Rect&);
    void clear() { m_rects.clear(); }
    // The damage so far; the list is left empty.
    [[nodiscard]] std::vector<Rect> take();

    [[nodiscard]] bool is_empty() const { return m_rects.empty(); }
    [[nodiscard]] const std::vector<Rect>& rects() const { return m_rects; }

    static constexpr std::size_t max_pieces = 8;

private:
    std::vector<Rect> m_rects;
};

} // namespace ui

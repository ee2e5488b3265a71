#pragma once

// The damage of one top-level window between two paints, in its client coordinates.
// Rectangles that overlap are merged into the one rectangle holding both, so the list stays
// disjoint and short. Past a handful of pieces, the two whose bounding rectangle adds the
// fewest pixels are merged, again and again: small changes far apart (a mark here, a focus
// rectangle's edges there, a picture elsewhere) stay small paints, while close ones join.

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

    static constexpr std::size_t max_pieces = 16;

private:
    void absorb(Rect);
    void merge_closest_pair();

    std::vector<Rect> m_rects;
};

} // namespace ui

#include "region.h"

#include <algorithm>

namespace ui {

Region::Region(const Rect& rect) {
    if (!rect.is_empty())
        m_rects.push_back(rect);
}

Region::Region(std::span<const Rect> disjoint) {
    for (const Rect& rect : disjoint) {
        if (!rect.is_empty())
            m_rects.push_back(rect);
    }
}

void Region::subtract(const Rect& cut) {
    // The usual cut, a window beside the damage, changes nothing: it costs no new list.
    if (std::none_of(m_rects.begin(), m_rects.end(),
                     [&](const Rect& r) { return r.intersects(cut); }))
        return;
    std::vector<Rect> kept;
    kept.reserve(m_rects.size() + 3);
    for (const Rect& r : m_rects) {
        const Rect overlap = r.intersected(cut);
        if (overlap.is_empty()) {
            kept.push_back(r);
            continue;
        }
        // What is left of r around the overlap: full-width bands above and below it, and the
        // pieces to its left and right within its rows.
        const Rect pieces[] = {
            Rect::from_edges(r.x, r.y, r.right(), overlap.y),
            Rect::from_edges(r.x, overlap.bottom(), r.right(), r.bottom()),
            Rect::from_edges(r.x, overlap.y, overlap.x, overlap.bottom()),
            Rect::from_edges(overlap.right(), overlap.y, r.right(), overlap.bottom()),
        };
        for (const Rect& piece : pieces) {
            if (!piece.is_empty())
                kept.push_back(piece);
        }
    }
    m_rects = std::move(kept);
}

Region Region::intersected(const Rect& clip) const {
    Region result;
    for (const Rect& r : m_rects) {
        const Rect part = r.intersected(clip);
        if (!part.is_empty())
            result.m_rects.push_back(part);
    }
    return result;
}

Region Region::translated(Point delta) const {
    Region result;
    result.m_rects.reserve(m_rects.size());
    for (const Rect& r : m_rects)
        result.m_rects.push_back(r.translated(delta));
    return result;
}

} // namespace ui

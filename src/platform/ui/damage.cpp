/*
 * Gathers rectangles into a short list in which no two overlap and which covers all that was added
 * since the last take(). Overlapping rectangles are joined on entry; past max_pieces, the pair
 * whose union wastes least is joined too.
 */
#include "damage.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace ui {
namespace {

std::int64_t area(const Rect& r) {
    return std::int64_t(r.width) * r.height;
}

} // namespace

void Damage::add(const Rect& rect) {
    if (rect.is_empty())
        return;
    absorb(rect);
    while (m_rects.size() > max_pieces)
        merge_closest_pair();
}

std::vector<Rect> Damage::take() {
    return std::exchange(m_rects, {});
}

void Damage::absorb(Rect merged) {
    // Each merge can make the rectangle meet others it did not meet before, so look again
    // until nothing overlaps it.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it) {
            if (it->intersects(merged)) {
                merged = merged.united(*it);
                m_rects.erase(it);
                grew = true;
                // The erase invalidated the iterator, so the scan starts afresh.
                break;
            }
        }
    }
    m_rects.push_back(merged);
}

void Damage::merge_closest_pair() {
    std::size_t first = 0;
    std::size_t second = 1;
    std::int64_t least_added = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
            // The extra area the union would cover: two 10x10 squares with a gap of 10 between
            // them give 300 - 100 - 100 = 100.
            const std::int64_t added =
                area(m_rects[i].united(m_rects[j])) - area(m_rects[i]) - area(m_rects[j]);
            if (added < least_added) {
                least_added = added;
                first = i;
                second = j;
            }
        }
    }
    const Rect merged = m_rects[first].united(m_rects[second]);
    // second is the larger index, so erasing it first leaves first valid.
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(second));
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(first));
    // The union may overlap a third rectangle, so it goes back in through absorb().
    absorb(merged);
}

} // namespace ui

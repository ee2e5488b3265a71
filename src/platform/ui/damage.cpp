#include "damage.h"

#include <utility>

namespace ui {

void Damage::add(const Rect& rect) {
    if (rect.is_empty())
        return;
    Rect merged = rect;
    // Each merge can make the rectangle meet others it did not meet before, so look again
    // until nothing overlaps it.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it) {
            if (it->intersects(merged)) {
                merged = merged.united(*it);
                m_rects.erase(it);
                grew = true;
                break;
            }
        }
    }
    m_rects.push_back(merged);
    if (m_rects.size() > max_pieces) {
        Rect bounds;
        for (const Rect& r : m_rects)
            bounds = bounds.united(r);
        m_rects.assign(1, bounds);
    }
}

std::vector<Rect> Damage::take() {
    return std::exchange(m_rects, {});
}

} // namespace ui

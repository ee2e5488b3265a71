#include "paint_context.h"

#include <cassert>

namespace ui {

PaintContext::PaintContext(HDC dc, Point origin, const Rect& clip) : m_dc(dc), m_depth(SaveDC(dc)) {
    assert(m_depth != 0);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
}

PaintContext::~PaintContext() {
    if (m_depth != 0)
        RestoreDC(m_dc, m_depth);
}

} // namespace ui

/*
 * Saves the context, then moves its origin before clipping, since IntersectClipRect takes logical
 * coordinates.
 */
#include "paint_context.h"

#include <cassert>

namespace ui {

PaintContext::PaintContext(HDC dc, Point origin, const Rect& clip) : m_saved(dc) {
    assert(m_saved);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    IntersectClipRect(dc, clip.x, clip.y, clip.right(), clip.bottom());
}

} // namespace ui

/*
 * Builds outlines and bevels from solid fills. Each ring comes down to four thin strips passed to
 * fill_rect, which skips empty ones and keeps its brush only for the one call. A bevel is two
 * rings, the inner one on the rectangle shrunk by the width of the outer, so they meet without
 * overlapping. The focus frame goes to DrawFocusRect instead.
 */
#include "drawing.h"

#include "platform/gdi/owned_handles.h"
#include "platform/gdi/system_colours.h"

namespace ui {
namespace {

// One edge ring `line` pixels wide: the top and left sides in one colour, the bottom and
// right sides (with the corners they share with the others) in the other.
void draw_ring(HDC dc, const Rect& r, COLORREF top_left, COLORREF bottom_right, int line) {
    // For a 10×10 rectangle at (0, 0) with `line` 1, the top strip covers x 0 to 8 and the right
    // strip all of x 9, so the corner (9, 0) takes the second colour.
    fill_rect(dc, {r.x, r.y, r.width - line, line}, top_left);
    fill_rect(dc, {r.x, r.y, line, r.height - line}, top_left);
    fill_rect(dc, {r.x, r.bottom() - line, r.width, line}, bottom_right);
    fill_rect(dc, {r.right() - line, r.y, line, r.height}, bottom_right);
}

} // namespace

void fill_rect(HDC dc, const Rect& rect, COLORREF colour) {
    if (rect.is_empty())
        return;
    const gdi::OwnedObject brush(CreateSolidBrush(colour));
    const RECT r = rect.to_rect();
    FillRect(dc, &r, brush.get());
}

void frame_rect(HDC dc, const Rect& r, COLORREF colour, int line) {
    draw_ring(dc, r, colour, colour, line);
}

void draw_focus_frame(HDC dc, const Rect& r, int line) {
    for (int i = 0; i < line; ++i) {
        // DrawFocusRect inverts by XOR, so each pass needs pixels of its own: a repeated frame
        // would erase itself.
        const RECT frame = r.inflated(-i).to_rect();
        DrawFocusRect(dc, &frame);
    }
}

void draw_bevel(HDC dc, const Rect& r, Bevel bevel, int line) {
    const Rect inner = r.inflated(-line);
    switch (bevel) {
    case Bevel::Raised:
        draw_ring(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW), line);
        draw_ring(dc, inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW), line);
        return;
    case Bevel::Sunken:
        draw_ring(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), line);
        draw_ring(dc, inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT), line);
        return;
    case Bevel::Pushed:
        frame_rect(dc, r, GetSysColor(COLOR_3DDKSHADOW), line);
        frame_rect(dc, inner, GetSysColor(COLOR_BTNSHADOW), line);
        return;
    }
}

} // namespace ui

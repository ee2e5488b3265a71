#include "drawing.h"

#include "platform/gdi/owned_handles.h"
#include "platform/gdi/system_colours.h"

namespace ui {
namespace {

// One edge ring: the top and left sides in one colour, the bottom and right sides (with the
// corners they share with the others) in the other.
void draw_ring(HDC dc, const Rect& r, COLORREF top_left, COLORREF bottom_right) {
    fill_rect(dc, {r.x, r.y, r.width - 1, 1}, top_left);
    fill_rect(dc, {r.x, r.y, 1, r.height - 1}, top_left);
    fill_rect(dc, {r.x, r.bottom() - 1, r.width, 1}, bottom_right);
    fill_rect(dc, {r.right() - 1, r.y, 1, r.height}, bottom_right);
}

} // namespace

void fill_rect(HDC dc, const Rect& rect, COLORREF colour) {
    if (rect.is_empty())
        return;
    const gdi::OwnedObject brush(CreateSolidBrush(colour));
    const RECT r = rect.to_rect();
    FillRect(dc, &r, brush.get());
}

void frame_rect(HDC dc, const Rect& r, COLORREF colour) {
    draw_ring(dc, r, colour, colour);
}

void draw_bevel(HDC dc, const Rect& r, Bevel bevel) {
    const Rect inner = r.inflated(-1);
    switch (bevel) {
    case Bevel::Raised:
        draw_ring(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        draw_ring(dc, inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        return;
    case Bevel::Sunken:
        draw_ring(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        draw_ring(dc, inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        return;
    case Bevel::Pushed:
        frame_rect(dc, r, GetSysColor(COLOR_3DDKSHADOW));
        frame_rect(dc, inner, GetSysColor(COLOR_BTNSHADOW));
        return;
    }
}

} // namespace ui

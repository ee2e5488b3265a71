#pragma once

// The few shapes the window system draws itself (message boxes, push buttons, scroll bars),
// in the classic raised look, with the colours of the desktop's scheme. Rectangles are in the
// context's logical coordinates.

#include "geometry.h"
#include "platform/gdi/gdi.h"

#include <cstdint>

namespace ui {

void fill_rect(HDC, const Rect&, COLORREF);
// An outline `line` pixels wide along the inside of the rectangle.
void frame_rect(HDC, const Rect&, COLORREF, int line = 1);
// The dotted focus frame, `line` pixels wide: nested one-pixel frames, whose dots line up
// into a checkerboard.
void draw_focus_frame(HDC, const Rect&, int line = 1);

enum class Bevel : std::uint8_t {
    Raised, // a button at rest: light above and to the left, dark below and to the right
    Sunken, // a well: the reverse
    Pushed, // a button held down: flat, with a dark outline
};
// Two rings of edge along the inside of the rectangle, each `line` pixels wide.
void draw_bevel(HDC, const Rect&, Bevel, int line = 1);

} // namespace ui

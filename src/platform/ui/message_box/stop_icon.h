#pragma once

// The stop sign of error messages: a red disc with a white diagonal cross, antialiased,
// filling the square it is given (32 pixels at 96 dots per inch).

#include "platform/gdi/gdi.h"
#include "platform/ui/geometry.h"

namespace ui {

inline constexpr COLORREF stop_icon_red = RGB(206, 32, 38);
inline constexpr COLORREF stop_icon_rim = RGB(140, 16, 20);

void draw_stop_icon(HDC, const Rect&);

} // namespace ui

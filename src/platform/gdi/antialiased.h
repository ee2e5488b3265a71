#pragma once

// Antialiased shapes for drawn controls, beyond the platform's own aliased ones: in logical
// coordinates, clipped like every other drawing call.

#include "gdi.h"

namespace gdi {

// The
// ellipse fills (or strokes, with the given line width) the ellipse inscribed in the rectangle;
// the stroke lies inside the rectangle. Each pixel is blended by the exact area it has inside
// the shape; on a 1-bit bitmap, pixels at least half inside take the colour's bit. A line
// width that is not positive fails.
BOOL fill_ellipse(HDC, const RECT&, COLORREF);
BOOL stroke_ellipse(HDC, const RECT&, COLORREF, float line_width);

} // namespace gdi

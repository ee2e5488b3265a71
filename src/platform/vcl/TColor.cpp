/*
 * Resolves a negative colour through GetSysColor by its low byte.
 */
#include "TColor.h"

namespace vcl {

COLORREF ColorToRGB(TColor color) {
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return COLORREF(color);
}

} // namespace vcl

/*
 * Keeps one table of colours for the whole process, filled with the standard scheme at start-up,
 * which the functions here read, change entry by entry or refill. Reads and single writes share
 * one range check, so an index outside the table never touches it.
 */
#include "system_colours.h"

#include <array>

namespace {

using Scheme = std::array<COLORREF, COLOR_MAX + 1>;

Scheme standard_scheme() {
    Scheme scheme{};
    // Indices not set below, such as 1 and 4, stay black.
    scheme.fill(RGB(0, 0, 0));
    scheme[COLOR_SCROLLBAR] = RGB(200, 200, 200);
    scheme[COLOR_ACTIVECAPTION] = RGB(153, 180, 209);
    scheme[COLOR_INACTIVECAPTION] = RGB(191, 205, 219);
    scheme[COLOR_WINDOW] = RGB(255, 255, 255);
    scheme[COLOR_WINDOWFRAME] = RGB(100, 100, 100);
    scheme[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    scheme[COLOR_CAPTIONTEXT] = RGB(0, 0, 0);
    scheme[COLOR_HIGHLIGHT] = RGB(0, 120, 215);
    scheme[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    scheme[COLOR_BTNFACE] = RGB(240, 240, 240);
    scheme[COLOR_BTNSHADOW] = RGB(160, 160, 160);
    scheme[COLOR_GRAYTEXT] = RGB(109, 109, 109);
    scheme[COLOR_BTNTEXT] = RGB(0, 0, 0);
    scheme[COLOR_INACTIVECAPTIONTEXT] = RGB(67, 78, 84);
    scheme[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    scheme[COLOR_3DDKSHADOW] = RGB(105, 105, 105);
    scheme[COLOR_3DLIGHT] = RGB(227, 227, 227);
    return scheme;
}

Scheme s_scheme = standard_scheme();

bool in_table(int index) {
    // COLOR_MAX is itself a valid index, since the array has COLOR_MAX + 1 entries: 31 passes, 32
    // does not.
    return index >= 0 && index <= COLOR_MAX;
}

} // namespace

DWORD GetSysColor(int index) {
    return in_table(index) ? s_scheme[index] : RGB(0, 0, 0);
}

namespace gdi {

void set_system_colour(int index, COLORREF colour) {
    if (in_table(index))
        s_scheme[index] = colour;
}

void reset_system_colours() {
    s_scheme = standard_scheme();
}

} // namespace gdi

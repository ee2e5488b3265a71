#pragma once

// The desktop's colour scheme: one table, the standard scheme by default, that the window
// system, the class library and tests read and tests may change. It lives at the bottom of
// the platform because drawing code of every layer above resolves system colours through it.

#include "gdi.h"

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_MAX = 31;

// The colour of a scheme entry; 0 (black) for an index outside the table.
DWORD GetSysColor(int index);

namespace gdi {

void set_system_colour(int index, COLORREF); // ignored for an index outside the table
void reset_system_colours();                 // back to the standard scheme

} // namespace gdi

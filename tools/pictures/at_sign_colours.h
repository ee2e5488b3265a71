#pragma once

// The colours of picture A's figure: veined grey-and-white marble, and a mottled shadow.

#include "rgb.h"

namespace pictures {

// Grey-and-white marble: grey clouds, and veins that run diagonally across the sign and meander
// with the turbulence; the main veins have a dark core inside a soft grey halo.
Rgb marble_at(int x, int y);

// The shadow is a flat brown-black with a faint mottle.
Rgb shadow_at(int x, int y);

// The colours a marble pixel may take: all channels in the upper half.
bool marble_colour(Rgb c);

} // namespace pictures

#pragma once

// The paper's colour: light falling on its relief, the grain of the paper, and the kraft brown
// that lightness is turned into.

#include "grid.h"

#include <array>
#include <cstdint>

namespace pictures {

// Lightness of the red channel in 1/16 steps: diffuse light from the upper left on the creased
// surface, a gentle darkening towards the lower left, and the grain of the paper.
Grid<std::int64_t> paper_lightness(const Grid<std::int64_t>& height);

// Shifts the lightness by a bilinear ramp so the neighbourhood of each corner has the mean red
// the corner pixel is given, which keeps the exact corner colours unnoticeable.
void match_corner_lightness(Grid<std::int64_t>& light, const std::array<Rgb, 4>& corners);

// Kraft brown: green and blue trail red by roughly fixed amounts, the gap to blue widening a
// little in the light; each pixel's fibres shift the hue a touch.
Rgb kraft_colour(std::int64_t lightness, int x, int y);

// The colours a paper pixel may take: red at least green, green at least blue.
bool paper_colour(Rgb c);

} // namespace pictures

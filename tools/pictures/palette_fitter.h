#pragma once

// Palette fitting: brings the number of distinct colours among a set of pixels to an exact
// value with the smallest possible colour changes.

#include "grid.h"

#include <vector>

namespace pictures {

struct PaletteRules {
    bool (*allowed)(Rgb);    // colours a pixel may be given
    int most_per_colour;     // no colour may cover more of the pixels than this
    std::vector<int> pinned; // pixels that keep their colour
};

struct PaletteReport {
    int distinct_before = 0;
    int merged = 0; // colours folded into a neighbour
    int split = 0;  // pixels moved to a fresh colour
    int spread = 0; // pixels moved off colours that covered too many pixels
};

// Recolours `pixels` (indices into `image`) within `rules` until they hold `target` distinct
// colours, or no allowed change comes closer.
PaletteReport fit_palette(Image& image, const std::vector<int>& pixels, PaletteRules rules,
                          int target);

} // namespace pictures

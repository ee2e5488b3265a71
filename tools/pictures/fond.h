#pragma once

// Picture Fond: crumpled brown packing paper, its corners and its palette fitted to what the
// demo relies on.

#include "palette_fitter.h"

#include <array>

namespace pictures {

struct FondTargets {
    int colours = 3718;
    int most_per_colour = 146;
    // top-left, top-right, bottom-left, bottom-right
    std::array<Rgb, 4> corners{{{188, 154, 116}, {189, 154, 116}, {155, 121, 86}, {180, 145, 107}}};
};

struct FondPicture {
    Image image{kSide, kSide};
    PaletteReport palette;
};

// The indices of the top-left, top-right, bottom-left and bottom-right pixels.
inline std::array<int, 4> corner_pixels() {
    return {0, kSide - 1, (kSide - 1) * kSide, kSide * kSide - 1};
}

void make_fond(FondPicture& out);

} // namespace pictures

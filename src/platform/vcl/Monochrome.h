#pragma once

#include <cstdint>

namespace vcl {

// Whether a colour 0x00RRGGBB becomes white on a 1-bit surface: the nearer of black and white
// in RGB space, as the graphics layer decides it, that is when the channels add up to more
// than half of 3 × 255.
constexpr bool nearer_white(std::uint32_t rgb) {
    return (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF) > 382;
}

} // namespace vcl

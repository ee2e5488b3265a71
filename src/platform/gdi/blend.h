#pragma once

// How an antialiased shape or glyph mixes its colour into the pixels it partly covers: each
// channel moves from the pixel's value towards the colour's by the covered fraction, rounded
// to the nearest whole value, halves up. Shapes know their coverage exactly, glyphs in steps
// of 1/255; both are the same rule, and blend_alpha is its exact integer form for the steps.

#include <algorithm>
#include <cstdint>

namespace gdi::detail {

// 0x00RRGGBB `from` towards `to` by `coverage` in [0, 1].
inline std::uint32_t blend(std::uint32_t from, std::uint32_t to, double coverage) {
    // std::lround without its call: the values are never negative.
    const auto rounded = [](double value) {
        const auto whole = std::uint32_t(value);
        return value - whole >= 0.5 ? whole + 1 : whole;
    };
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        result |= rounded(std::max(0.0, a + (b - a) * coverage)) << shift;
    }
    return result;
}

// The same for a coverage of alpha / 255. The exact value (from·(255 - alpha) + to·alpha) / 255
// never ends in a half, 255 being odd, so adding 127 before the division rounds it alike.
constexpr std::uint32_t blend_alpha(std::uint32_t from, std::uint32_t to, unsigned alpha) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned a = (from >> shift) & 0xFF;
        const unsigned b = (to >> shift) & 0xFF;
        result |= ((b * alpha + a * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

} // namespace gdi::detail

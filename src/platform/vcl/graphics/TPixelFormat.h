#pragma once

#include <cstdint>

namespace vcl {

// How a bitmap keeps its pixels: 1 bit (white or black) or a colour a pixel.
enum TPixelFormat : std::uint8_t { pf1bit, pf24bit };

} // namespace vcl

#pragma once

// Colours as the pixels of each format hold them.

#include "gdi.h"
#include "pixel_view.h"

#include <cstdint>

namespace gdi::detail {

// The colour bits of a 32-bit pixel; bits 24 to 31 are always zero in a bitmap.
inline constexpr std::uint32_t colour_bits = 0x00FFFFFF;

// A colour as a pixel of the format: 0x00RRGGBB, or the bit 0 or 1.
constexpr std::uint32_t pixel_in(PixelFormat format, COLORREF c) {
    return format == PixelFormat::Mono1 ? std::uint32_t(nearer_white(c)) : pixel_from_colorref(c);
}

// A pixel of the format as a colour.
constexpr COLORREF colour_of(PixelFormat format, std::uint32_t pixel) {
    if (format == PixelFormat::Mono1)
        return pixel ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return colorref_from_pixel(pixel & colour_bits);
}

} // namespace gdi::detail

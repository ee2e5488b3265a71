#pragma once

// The layer's two pixel formats and a plain view of a bitmap's pixels, as the inner loops see
// them: address, pitch, format and size. The view does not own the pixels. Everything that
// reads or writes 1-bit pixels, here or above, does it with the helpers below.

#include "platform/base/pixel_rows.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace gdi {

// The formats and the 1-bit rules are the base library's, which the readers share.
using base::bit_at;
using base::nearer_white;
using base::PixelFormat;
using base::row_bytes;
using base::set_bit_at;

struct PixelView {
    std::uint8_t* data = nullptr;
    std::ptrdiff_t pitch = 0; // bytes from one row to the next
    PixelFormat format = PixelFormat::Rgb32;
    int width = 0;
    int height = 0;

    [[nodiscard]] std::uint8_t* row(int y) const {
        assert(y >= 0 && y < height);
        return data + y * pitch;
    }
    [[nodiscard]] std::uint32_t* row32(int y) const {
        assert(format == PixelFormat::Rgb32);
        return reinterpret_cast<std::uint32_t*>(row(y));
    }
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
};

// Colour words in a PixelView are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
constexpr std::uint32_t pixel_from_colorref(std::uint32_t ref) {
    return ((ref & 0xFFu) << 16) | (ref & 0xFF00u) | ((ref >> 16) & 0xFFu);
}
constexpr std::uint32_t colorref_from_pixel(std::uint32_t pixel) {
    return pixel_from_colorref(pixel); // the swap of red and blue is its own inverse
}

} // namespace gdi

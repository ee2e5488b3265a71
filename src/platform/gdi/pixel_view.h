#pragma once

// The layer's two pixel formats and a plain view of a bitmap's pixels, as the inner loops see
// them: address, pitch, format and size. The view does not own the pixels. Everything that
// reads or writes 1-bit pixels, here or above, does it with the helpers below.

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace gdi {

enum class PixelFormat : std::uint8_t {
    Mono1, // 1 bit per pixel, most significant bit first; bit 1 is white, bit 0 black
    Rgb32, // one 32-bit word per pixel, 0x00RRGGBB (little-endian bytes B, G, R, 0)
};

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

// Bytes that hold a row of `width` pixels, without padding.
constexpr std::size_t row_bytes(PixelFormat format, int width) {
    const auto w = std::size_t(width);
    return format == PixelFormat::Mono1 ? (w + 7) / 8 : w * 4;
}

// Pixel x of a 1-bit row.
[[nodiscard]] constexpr bool bit_at(const std::uint8_t* row, int x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}
constexpr void set_bit_at(std::uint8_t* row, int x, bool bit) {
    const auto mask = std::uint8_t(0x80 >> (x & 7));
    row[x >> 3] = bit ? std::uint8_t(row[x >> 3] | mask) : std::uint8_t(row[x >> 3] & ~mask);
}

// A colour onto a 1-bit surface: 1 (white) when the colour is nearer white than black in RGB
// space, that is when its channels add up to more than half of 3 × 255. There is no tie: the
// half is 382.5. The sum does not depend on the order of the channels, so this takes a pixel
// word (0x00RRGGBB) and a COLORREF (0x00BBGGRR) alike.
constexpr bool nearer_white(std::uint32_t colour) {
    return (colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF) > 382;
}

// Colour words in a PixelView are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
constexpr std::uint32_t pixel_from_colorref(std::uint32_t ref) {
    return ((ref & 0xFFu) << 16) | (ref & 0xFF00u) | ((ref >> 16) & 0xFFu);
}
constexpr std::uint32_t colorref_from_pixel(std::uint32_t pixel) {
    return pixel_from_colorref(pixel); // the swap of red and blue is its own inverse
}

} // namespace gdi

#pragma once

// The two pixel formats every layer stores pictures in, how many bytes their rows take, and
// the 1-bit pixels' own rules: their bits, and which colour becomes white. Each is written
// once, here, for the graphics layer and the readers of stored pictures alike.

#include <cstddef>
#include <cstdint>

namespace base {

enum class PixelFormat : std::uint8_t {
    Mono1, // 1 bit per pixel, most significant bit first; bit 1 is white, bit 0 black
    Rgb32, // one 32-bit word per pixel, 0x00RRGGBB (little-endian bytes B, G, R, 0)
};

// Bytes that hold a row of `width` pixels of `bits_per_pixel`, padded to a multiple of
// `alignment` bytes: stored pictures pad to 4, the platform's 1-bit bitmaps to 2.
[[nodiscard]] constexpr std::size_t padded_row_bytes(int width, int bits_per_pixel,
                                                     std::size_t alignment) {
    const std::size_t bits = std::size_t(width) * std::size_t(bits_per_pixel);
    const std::size_t bits_per_unit = alignment * 8;
    return (bits + bits_per_unit - 1) / bits_per_unit * alignment;
}

[[nodiscard]] constexpr int bits_per_pixel(PixelFormat format) {
    return format == PixelFormat::Mono1 ? 1 : 32;
}

// Bytes that hold a row of `width` pixels, without padding.
[[nodiscard]] constexpr std::size_t row_bytes(PixelFormat format, int width) {
    return padded_row_bytes(width, bits_per_pixel(format), 1);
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
[[nodiscard]] constexpr bool nearer_white(std::uint32_t colour) {
    return (colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF) > 382;
}

} // namespace base

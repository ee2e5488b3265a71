#pragma once

// Writes pixels as a BMP file in its most widely read form: 24 bits per pixel, uncompressed,
// bottom-up, with a BITMAPINFOHEADER and no colour table.

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

// `pixels` holds width × height words 0x00RRGGBB, top-down; width and height are positive.
[[nodiscard]] std::vector<std::uint8_t> encode_bmp(int width, int height,
                                                   std::span<const std::uint32_t> pixels);

} // namespace vcl

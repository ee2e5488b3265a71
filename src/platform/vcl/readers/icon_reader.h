#pragma once

// Reads an icon file (.ico): a directory of images, each a BITMAPINFOHEADER with the height
// doubled, a colour table, the colour bitmap and the 1-bit transparency mask, both stored
// bottom-up with rows padded to 4 bytes. Images of 1, 4 and 8 bits with a colour table, and of
// 24 and 32 bits, are read; compressed and PNG images are not.
//
// Every count, offset and size is checked against the bytes given before anything is read, and
// images larger than 256 by 256 are refused, so a malformed file is an error, never a read out
// of bounds.

#include "read_result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

struct DecodedIcon {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, rows from the top. Pixels the mask leaves out are 0 (transparent black).
    std::vector<std::uint32_t> pixels;
};

// Decodes the image whose size is closest to wanted_size, the one with the most colours among
// those; only the chosen image has to be decodable.
[[nodiscard]] ReadResult<DecodedIcon> decode_icon(std::span<const std::uint8_t>,
                                                  int wanted_size = 32);

// Decodes every image, in the directory's order; each must be decodable.
[[nodiscard]] ReadResult<std::vector<DecodedIcon>> decode_icons(std::span<const std::uint8_t>);

} // namespace vcl

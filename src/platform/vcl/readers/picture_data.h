#pragma once

// The envelope a picture is stored in, as the Picture.Data property of a stored window:
//
//   1 byte            N, the length of the graphic's class name
//   N bytes           the class name, "TBitmap"
//   4 bytes           L, little-endian
//   L bytes           the graphic's own data: for a TBitmap, a whole BMP file
//
// Decoding only splits the envelope; the BMP reader reads what is inside.

#include "read_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct PictureData {
    std::string class_name;
    std::span<const std::uint8_t> graphic; // a view into the bytes given to decode
};

// Only TBitmap is accepted, and the length must account for every byte that follows it.
[[nodiscard]] ReadResult<PictureData> decode_picture_data(std::span<const std::uint8_t>);

// The class name must be at most 255 bytes long, and the graphic less than 4 GiB.
std::vector<std::uint8_t> encode_picture_data(std::string_view class_name,
                                              std::span<const std::uint8_t> graphic);

} // namespace vcl

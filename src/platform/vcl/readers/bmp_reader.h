#pragma once

// Reads the bytes of a BMP file into plain pixels, on the standard library alone like every
// reader of stored bytes, so that it can be tested and fuzzed on its own. Every size, offset and
// row length is checked against the file before anything is read: a file that does not hold what
// its headers announce gives an error naming the fault, and is never read past its end.
//
// Read: uncompressed pictures of 1, 4, 8, 24 and 32 bits per pixel, bottom-up (positive
// height) or top-down (negative height), with a BITMAPINFOHEADER or one of its longer
// successors (their extra fields are ignored), and colour tables for 8 bits or fewer.

#include "platform/base/pixel_rows.h"
#include "read_result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

inline constexpr std::size_t bmp_file_header_size = 14;
inline constexpr int bmp_max_side = 32768;

// Mono1 for 1-bit pictures, each colour of the table taken as the nearer of black and white;
// Rgb32 for everything else.
struct DecodedImage {
    base::PixelFormat format = base::PixelFormat::Rgb32;
    int width = 0;
    int height = 0;
    // Rows top-down, without padding. Mono1: mono_pitch() bytes a row, the most significant
    // bit first, 1 for white. Rgb32: width words a row, 0x00RRGGBB.
    std::vector<std::uint8_t> mono;
    std::vector<std::uint32_t> rgb;

    [[nodiscard]] std::size_t mono_pitch() const {
        return base::row_bytes(base::PixelFormat::Mono1, width);
    }
};

// The whole picture; bytes past the file size its header announces are ignored.
ReadResult<DecodedImage> decode_bmp(std::span<const std::uint8_t> file);

// The file size the first bmp_file_header_size bytes announce, after checking the signature:
// how much a stream reader has to take for decode_bmp.
ReadResult<std::size_t> bmp_announced_size(std::span<const std::uint8_t> file_header);

} // namespace vcl

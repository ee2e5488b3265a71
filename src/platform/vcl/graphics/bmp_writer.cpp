/*
 * Builds the whole file in one byte vector: both headers go in field by field through a helper
 * that appends the lowest byte first, then the rows from last to first, each padded to the stride.
 * The sizes are worked out beforehand because the headers announce them ahead of the pixels.
 */
#include "bmp_writer.h"

#include "platform/base/pixel_rows.h"

#include <cassert>
#include <cstddef>

namespace vcl {
namespace {

constexpr std::uint32_t headers_size = 14 + 40;
// 96 dots per inch, the screen's resolution, in the file's pixels per metre.
constexpr std::uint32_t pixels_per_metre = 3780;

// Gives the same bytes whatever the host's byte order: 3780 on 4 bytes becomes C4 0E 00 00.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> encode_bmp(int width, int height, std::span<const std::uint32_t> pixels) {
    assert(width > 0 && height > 0);
    assert(pixels.size() == std::size_t(width) * std::size_t(height));
    const std::size_t stride = base::padded_row_bytes(width, 24, 4);
    const std::size_t image_size = stride * std::size_t(height);

    std::vector<std::uint8_t> out;
    out.reserve(headers_size + image_size);
    out.push_back('B');
    out.push_back('M');
    put(out, std::uint32_t(headers_size + image_size), 4);
    put(out, 0, 4); // reserved
    put(out, headers_size, 4);
    put(out, 40, 4);
    put(out, std::uint32_t(width), 4);
    // Positive, which announces the bottom-up rows that the loop below writes.
    put(out, std::uint32_t(height), 4);
    put(out, 1, 2);  // planes
    put(out, 24, 2); // bits per pixel
    put(out, 0, 4);  // no compression
    put(out, std::uint32_t(image_size), 4);
    put(out, pixels_per_metre, 4);
    put(out, pixels_per_metre, 4);
    put(out, 0, 4); // colours used
    put(out, 0, 4); // colours important

    for (int y = height - 1; y >= 0; --y) {
        const auto row = pixels.subspan(std::size_t(y) * std::size_t(width), std::size_t(width));
        for (const std::uint32_t rgb : row) {
            out.push_back(std::uint8_t(rgb));
            out.push_back(std::uint8_t(rgb >> 8));
            out.push_back(std::uint8_t(rgb >> 16));
        }
        // At width 3, the 9 colour bytes get 3 zeros to reach a stride of 12.
        out.resize(out.size() + stride - 3 * std::size_t(width), 0);
    }
    return out;
}

} // namespace vcl

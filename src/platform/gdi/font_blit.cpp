/*
 * Paints a block of 8-bit coverage values onto a bitmap in one colour. blit_coverage intersects
 * the block with the clip, finds the coverage byte that belongs to the first visible pixel, and
 * hands both to the writer for the target's format. The writers do no bounds checks of their own,
 * so they rely on the clipped span and on the clip lying inside the target.
 */
#include "font_blit.h"

#include <algorithm>
#include <cassert>

namespace gdi {
namespace {

// The part of the target a coverage block placed at (x, y) may touch, in target pixels.
struct Span {
    int left;
    int top;
    // This column and the bottom row are exclusive.
    int right;
    int bottom;
    [[nodiscard]] bool is_empty() const { return left >= right || top >= bottom; }
};

// Works in 64 bits so that a position far off the target does not overflow when the size is added.
// The narrowing to int comes after the empty test, when all four edges are known to lie within the
// clip.
Span clipped_span(const RECT& clip, std::int64_t x, std::int64_t y, const Coverage& coverage) {
    auto left = std::max<std::int64_t>(clip.left, x);
    auto top = std::max<std::int64_t>(clip.top, y);
    auto right = std::min<std::int64_t>(clip.right, x + coverage.width);
    auto bottom = std::min<std::int64_t>(clip.bottom, y + coverage.height);
    if (left >= right || top >= bottom)
        return {0, 0, 0, 0};
    return {int(left), int(top), int(right), int(bottom)};
}

// Mixes three 8-bit channels, leaving the top byte 0. Adding 127 rounds to nearest: source 100
// over destination 200 at alpha 128 gives (12800 + 25400 + 127) / 255 = 150.
std::uint32_t blended(std::uint32_t destination, std::uint32_t source, unsigned alpha) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned d = (destination >> shift) & 0xFF;
        unsigned s = (source >> shift) & 0xFF;
        result |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

void blend_rgb32(const PixelView& target, const Span& span, const std::uint8_t* first_row,
                 std::ptrdiff_t pitch, std::uint32_t pixel) {
    // Clears the top byte so that fully covered pixels match what blended returns; pixels with no
    // coverage keep theirs.
    pixel &= 0x00FFFFFF;
    const std::uint8_t* values = first_row;
    for (int y = span.top; y < span.bottom; ++y, values += pitch) {
        std::uint32_t* out = target.row32(y) + span.left;
        for (int i = 0; i < span.right - span.left; ++i) {
            unsigned alpha = values[i];
            if (alpha == 255)
                out[i] = pixel;
            else if (alpha != 0)
                out[i] = blended(out[i], pixel, alpha);
        }
    }
}

void set_mono1(const PixelView& target, const Span& span, const std::uint8_t* first_row,
               std::ptrdiff_t pitch, std::uint32_t pixel) {
    // Only the lowest bit of `pixel` picks the colour here.
    bool white = (pixel & 1) != 0;
    const std::uint8_t* values = first_row;
    for (int y = span.top; y < span.bottom; ++y, values += pitch) {
        std::uint8_t* bits = target.row(y);
        for (int x = span.left; x < span.right; ++x) {
            // One bit cannot hold a blend, so coverage below half leaves the pixel alone and the
            // rest sets it outright.
            if (values[x - span.left] < 128)
                continue;
            // The leftmost pixel is the highest bit: x = 10 is byte 1, mask 0x20.
            auto mask = std::uint8_t(0x80u >> (x & 7));
            if (white)
                bits[x >> 3] |= mask;
            else
                bits[x >> 3] &= std::uint8_t(~mask);
        }
    }
}

} // namespace

void blit_coverage(const PixelView& target, const RECT& clip, std::int64_t x, std::int64_t y,
                   const Coverage& coverage, std::uint32_t pixel) {
    assert(clip.left >= 0 && clip.top >= 0 && clip.right <= target.width &&
           clip.bottom <= target.height);
    Span span = clipped_span(clip, x, y, coverage);
    if (span.is_empty())
        return;
    // Skips the clipped rows and columns: a block at x = -3, y = -2 with the clip starting at 0
    // begins 2 rows down and 3 bytes in. The empty test above keeps this offset inside the block.
    const std::uint8_t* first_row =
        coverage.data + (span.top - y) * coverage.pitch + (span.left - x);
    if (target.format == PixelFormat::Rgb32)
        blend_rgb32(target, span, first_row, coverage.pitch, pixel);
    else
        set_mono1(target, span, first_row, coverage.pitch, pixel);
}

} // namespace gdi

/*
 * Lays one colour through a block of 8-bit coverage, by blending on 32-bit targets and by a
 * threshold on 1-bit ones. blit_coverage first cuts the block down to its visible span and finds
 * the coverage byte under the span's corner. The row loops then index both sides without bounds
 * checks, relying on that span.
 */
#include "coverage.h"

#include "platform/gdi/blend.h"
#include "platform/gdi/geometry.h"

#include <algorithm>
#include <cassert>

namespace gdi {
namespace {

using detail::blend_alpha;
using detail::Box;

// `span`, the part of the target the coverage touches, lies inside the target.
void blend_rgb32(const PixelView& target, const Box& span, const std::uint8_t* first_row,
                 std::ptrdiff_t pitch, std::uint32_t pixel) {
    // Fully covered pixels are stored unblended, so the top byte is cleared here to keep bits 24
    // to 31 zero.
    pixel &= 0x00FFFFFF;
    const std::uint8_t* values = first_row;
    for (auto y = int(span.top); y < span.bottom; ++y, values += pitch) {
        std::uint32_t* out = target.row32(y) + span.left;
        for (std::int64_t i = 0; i < span.width(); ++i) {
            unsigned alpha = values[i];
            if (alpha == 255)
                out[i] = pixel;
            else if (alpha != 0)
                out[i] = blend_alpha(out[i], pixel, alpha);
        }
    }
}

void set_mono1(const PixelView& target, const Box& span, const std::uint8_t* first_row,
               std::ptrdiff_t pitch, std::uint32_t pixel) {
    bool white = (pixel & 1) != 0;
    const std::uint8_t* values = first_row;
    for (auto y = int(span.top); y < span.bottom; ++y, values += pitch) {
        std::uint8_t* bits = target.row(y);
        for (auto x = int(span.left); x < span.right; ++x) {
            // 127 leaves the bit as it was; 128 is the first value of at least half.
            if (values[x - span.left] < 128)
                continue;
            set_bit_at(bits, x, white);
        }
    }
}

} // namespace

void blit_coverage(const PixelView& target, const RECT& clip, std::int64_t x, std::int64_t y,
                   const Coverage& coverage, std::uint32_t pixel) {
    assert(clip.left >= 0 && clip.top >= 0 && clip.right <= target.width &&
           clip.bottom <= target.height);
    const Box span = Box::from(clip).intersected(Box::sized(x, y, coverage.width, coverage.height));
    if (span.empty())
        return;
    // With x = -3, y = -2, a pitch of 16 and a span starting at (0, 0), reading starts 2 * 16 + 3
    // = 35 bytes in.
    const std::uint8_t* first_row =
        coverage.data + (span.top - y) * coverage.pitch + (span.left - x);
    if (target.format == PixelFormat::Rgb32)
        blend_rgb32(target, span, first_row, coverage.pitch, pixel);
    else
        set_mono1(target, span, first_row, coverage.pitch, pixel);
}

} // namespace gdi

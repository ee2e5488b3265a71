#pragma once

// Putting a glyph's coverage into a bitmap: the loop text drawing spends its time in.

#include "platform/gdi/gdi.h"
#include "platform/gdi/pixel_view.h"

#include <cstddef>
#include <cstdint>

namespace gdi {

// A read-only block of 8-bit coverage values, 0 (untouched) to 255 (fully covered).
struct Coverage {
    const std::uint8_t* data = nullptr;
    std::ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
};

// Puts the coverage into the target with its top-left value at (x, y), touching only pixels
// inside clip, which the caller has already limited to the target (asserted). Colour targets
// are blended towards `pixel` (0x00RRGGBB) by coverage; 1-bit targets take `pixel`'s low bit
// wherever coverage is at least half. The position is wide so that a pen run far off the
// target cannot overflow.
void blit_coverage(const PixelView& target, const RECT& clip, std::int64_t x, std::int64_t y,
                   const Coverage&, std::uint32_t pixel);

} // namespace gdi

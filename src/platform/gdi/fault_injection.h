#pragma once

// Injected allocation failures, through which tests meet every path a shortage can take.

#include <cstddef>
#include <cstdint>

namespace gdi {

// After `skip` allocations of that resource from this call on (0:
// none), the next `count` fail, as if memory or handles had run out. One fault is armed per
// resource at a time; disarm_faults() clears them all.
enum class Resource : std::uint8_t { BitmapPixels, DeviceContext, Brush, Font, GlyphCache };
void fail_allocation(Resource, int skip = 0, int count = 1);
void disarm_faults();
// Allocations of that resource tried since the start, failed ones included: the difference
// over a stretch of code is how many faults it can meet.
[[nodiscard]] std::size_t allocations_tried(Resource);

} // namespace gdi

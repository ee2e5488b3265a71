// The 32-bit row loops for the processor's baseline: SSE2 on x86-64, NEON on arm64, what the
// target has elsewhere.

#include "rows_rgb32.h"

namespace gdi::detail {
namespace {

struct Baseline {};

} // namespace

constinit const ColourLoops baseline_colour_loops = colour_rows::loops<Baseline>();

void copy_colour_bits(const std::uint32_t* src, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i)
        out[i] = src[i] & colour_bits;
}

} // namespace gdi::detail

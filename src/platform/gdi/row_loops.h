#pragma once

// The row loops of each vector width, as tables that rows.cpp chooses from. The operations are
// grouped by what they read rather than made one loop each: a colour row's loop is one of the
// 16 functions of source and destination (the operation with a brush of one bit value), or the
// one loop that evaluates any operation from its fixed-brush form; a conversion's loop is one of
// three by what a source bit does to its destination pixel.

#include "row_paths.h"
#include "rows.h"

#include <array>

namespace gdi::detail {

// 32-bit rows, compiled once for the processor's baseline and once more for AVX2.
struct ColourLoops {
    std::array<ColourLoop, 16> without_brush; // by the table of s and d (bit s << 1 | d)
    ColourLoop any;                           // the fixed-brush form
};

// How a 1-bit source's two values act on their destination pixels d, each as base ^ (d & flip).
enum class ExpandForm : std::uint8_t {
    Select,   // both fill (flip 0): the pixels are stored without being read
    Blend,    // one value keeps its pixels and the other fills them
    Mask,     // both bases 0: each value masks the pixels, as SRCAND and DSPDxax do in colour
    SameFlip, // the two differ in base alone, as SRCINVERT does
    Combine,  // anything else
};
inline constexpr std::size_t expand_forms = 5;

[[nodiscard]] ExpandForm form_of(const ExpandPlan&);

// Whether a colour to 1-bit transfer's result is its source alone, as the mask's SRCCOPY is.
enum class PackForm : std::uint8_t { Copy, Any };

[[nodiscard]] PackForm form_of(const FixedBrush&);

// The conversions, one table for each vector width.
struct ConvertLoops {
    std::array<ExpandLoop, expand_forms> expand; // by ExpandForm
    std::array<PackLoop, 2> pack;                // by PackForm
};

extern const ColourLoops baseline_colour_loops;
extern const ConvertLoops portable_convert_loops;
#if defined(TB_ROWS_SSE2)
extern const ConvertLoops sse2_convert_loops;
#endif
#if defined(TB_ROWS_AVX2)
extern const ColourLoops avx2_colour_loops;
extern const ConvertLoops avx2_convert_loops;
#endif
#if defined(TB_ROWS_NEON)
extern const ConvertLoops neon_convert_loops;
#endif
#if defined(TB_ROWS_SIMD128)
extern const ConvertLoops simd128_convert_loops;
#endif

} // namespace gdi::detail

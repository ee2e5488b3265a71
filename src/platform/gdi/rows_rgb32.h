#pragma once

// The 32-bit row loops, written for the vectoriser and made for one processor by the file that
// includes this: rows_rgb32.cpp for the baseline, rows_avx2.cpp for AVX2. The loops are
// templates of a tag of that file's own, so that no copy compiled for one processor can stand
// in for the other's.

#include "colour.h"
#include "raster_op.h"
#include "row_loops.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gdi::detail::colour_rows {

// The loop of one function of source and destination, Table (bit s << 1 | d).
template <class Tag, unsigned Table>
void without_brush(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* src, int count,
                   const FixedBrush&) {
    constexpr bool reads_source = ((Table >> 2) & 3) != (Table & 3);
    constexpr bool reads_destination = ((Table >> 1) & 5) != (Table & 5);
    if constexpr (Table == 0xC) {
        std::memmove(out, src, std::size_t(count) * sizeof *out);
    } else if constexpr (Table == 0xA) {
        // The destination itself: nothing changes in place.
        if (out != in)
            std::memcpy(out, in, std::size_t(count) * sizeof *out);
    } else if constexpr (!reads_source && !reads_destination) {
        std::fill_n(out, count, (Table & 1) ? colour_bits : 0u);
    } else {
        // All inputs have their top byte zero, so the result's top byte is the table's entry
        // for all-zero inputs: only then does it need clearing.
        constexpr std::uint32_t keep = (Table & 1) ? colour_bits : ~0u;
        // Two vectors an iteration: with one load, operation and store a turn, the loop runs
        // at about half memcpy's speed on the processors measured (bench/README.md).
#pragma GCC unroll 2
        for (int i = 0; i < count; ++i)
            out[i] = evaluate<Table>(src[i], in[i]) & keep;
    }
}

// The loop of every operation, from its fixed-brush form; the form's words hold no bit outside
// the colour bits, so neither does the result.
template <class Tag>
void any(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* src, int count,
         const FixedBrush& op) {
    const FixedBrush form = op; // in registers: no store to out can change it
    for (int i = 0; i < count; ++i)
        out[i] = form(src[i], in[i]);
}

template <class Tag, std::size_t... T>
constexpr ColourLoops make_loops(std::index_sequence<T...>) {
    return {{&without_brush<Tag, unsigned(T)>...}, &any<Tag>};
}

template <class Tag>
constexpr ColourLoops loops() {
    return make_loops<Tag>(std::make_index_sequence<16>{});
}

} // namespace gdi::detail::colour_rows

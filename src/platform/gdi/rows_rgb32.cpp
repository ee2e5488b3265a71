// The 32-bit row loops: one instantiation per truth table.

#include "colour.h"
#include "raster_op.h"
#include "rows.h"
#include "vector_width.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace gdi::detail {
namespace {

// The evaluator reproduces every table from the three variables' own tables.
static_assert([]<std::size_t... T>(std::index_sequence<T...>) {
    return ((apply_rop<T>(std::uint8_t(0xF0), std::uint8_t(0xCC), std::uint8_t(0xAA)) == T) && ...);
}(std::make_index_sequence<256>{}));

template <std::uint8_t Table>
[[gnu::always_inline]] inline void rop_row32_body(std::uint32_t* dst, const std::uint32_t* src,
                                                  std::uint32_t pattern, int count) {
    if constexpr (Table == truth_table(SRCCOPY)) {
        std::memmove(dst, src, std::size_t(count) * sizeof *dst);
    } else if constexpr (!uses_source(Table) && !uses_destination(Table)) {
        // PATCOPY, BLACKNESS, WHITENESS and the brush's other functions: one value.
        std::fill_n(dst, count, apply_rop<Table>(pattern, 0u, 0u) & colour_bits);
    } else {
        // All inputs have their top byte zero, so the result's top byte is the table's entry
        // for all-zero inputs: only then does it need clearing.
        constexpr std::uint32_t keep = (Table & 1) ? colour_bits : ~0u;
        // Two vectors an iteration: with one load, operation and store a turn, the loop runs
        // at about half memcpy's speed on the processors measured (bench/README.md).
#pragma GCC unroll 2
        for (int i = 0; i < count; ++i)
            dst[i] = apply_rop<Table>(pattern, src[i], dst[i]) & keep;
    }
}

template <std::uint8_t Table>
void rop_row32(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t pattern, int count) {
    rop_row32_body<Table>(dst, src, pattern, count);
}

template <std::size_t... T>
constexpr std::array<RowOp32, 256> make_row_ops(std::index_sequence<T...>) {
    return {&rop_row32<std::uint8_t(T)>...};
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same loops vectorised for AVX2, twice as wide as the SSE2 that every x86-64 has.
template <std::uint8_t Table>
[[gnu::target("avx2")]] void rop_row32_avx2(std::uint32_t* dst, const std::uint32_t* src,
                                            std::uint32_t pattern, int count) {
    rop_row32_body<Table>(dst, src, pattern, count);
}

template <std::size_t... T>
constexpr std::array<RowOp32, 256> make_avx2_row_ops(std::index_sequence<T...>) {
    return {&rop_row32_avx2<std::uint8_t(T)>...};
}
#endif

// The table of the width in use.
const std::array<RowOp32, 256>& row_ops() {
    static constexpr std::array<RowOp32, 256> s_sse2 =
        make_row_ops(std::make_index_sequence<256>{});
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static constexpr std::array<RowOp32, 256> s_avx2 =
        make_avx2_row_ops(std::make_index_sequence<256>{});
    if (vector_width() == VectorWidth::Avx2)
        return s_avx2;
#endif
    return s_sse2;
}

} // namespace

RowOp32 row_op32(std::uint8_t table) {
    return row_ops()[table];
}

void copy_colour_bits(const std::uint32_t* src, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i)
        out[i] = src[i] & colour_bits;
}

} // namespace gdi::detail

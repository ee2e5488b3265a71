// The 32-bit row loops: one instantiation per truth table, and the expansion of 1-bit sources.

#include "colour.h"
#include "raster_op.h"
#include "rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The table for this processor, picked on first use (so also for callers during static
// initialisation).
const std::array<RowOp32, 256>& row_ops() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const std::array<RowOp32, 256> s_row_ops = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? make_avx2_row_ops(std::make_index_sequence<256>{})
                                              : make_row_ops(std::make_index_sequence<256>{});
    }();
#else
    static constexpr std::array<RowOp32, 256> s_row_ops =
        make_row_ops(std::make_index_sequence<256>{});
#endif
    return s_row_ops;
}

} // namespace

RowOp32 row_op32(std::uint8_t table) {
    return row_ops()[table];
}

void copy_colour_bits(const std::uint32_t* src, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i)
        out[i] = src[i] & colour_bits;
}

void expand_bits(const std::uint8_t* src_row, int src_x, int count, std::uint32_t zero,
                 std::uint32_t one, std::uint32_t* out) {
    int i = 0;
    // Up to the next whole source byte one pixel at a time, then eight pixels a byte.
    for (; i < count && ((src_x + i) & 7) != 0; ++i)
        out[i] = bit_at(src_row, src_x + i) ? one : zero;
#if defined(__SSE2__)
    // A pixel is zero ^ ((zero ^ one) & mask), the mask all ones where its bit is set: the
    // byte in every lane, and each lane's bit compared with itself.
    const std::uint8_t* bytes = src_row + ((src_x + i) >> 3);
    const __m128i zeros = _mm_set1_epi32(int(zero));
    const __m128i diff = _mm_set1_epi32(int(zero ^ one));
    const __m128i high = _mm_setr_epi32(0x80, 0x40, 0x20, 0x10);
    const __m128i low = _mm_setr_epi32(0x08, 0x04, 0x02, 0x01);
    for (; i + 8 <= count; i += 8, ++bytes) {
        const __m128i byte = _mm_set1_epi32(*bytes);
        const __m128i first = _mm_cmpeq_epi32(_mm_and_si128(byte, high), high);
        const __m128i second = _mm_cmpeq_epi32(_mm_and_si128(byte, low), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_xor_si128(zeros, _mm_and_si128(diff, first)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4),
                         _mm_xor_si128(zeros, _mm_and_si128(diff, second)));
    }
#endif
    for (; i < count; ++i)
        out[i] = bit_at(src_row, src_x + i) ? one : zero;
}

} // namespace gdi::detail

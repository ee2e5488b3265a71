// The row loops at the AVX2 width: eight pixels a register. This file alone is compiled for
// AVX2 (CMakeLists.txt), and its loops are only called where the processor has it
// (vector_width.cpp).

#include "rows_convert.h"
#include "rows_rgb32.h"

#if defined(TB_ROWS_AVX2)
#if !defined(__AVX2__)
#error "rows_avx2.cpp is compiled for AVX2 (CMakeLists.txt)"
#endif
#include <immintrin.h>

namespace gdi::detail {
namespace {

struct Avx2Lanes {
    using Pixels = __m256i; // the compilers give vector registers the bitwise operators

    static Pixels splat(std::uint32_t word) { return _mm256_set1_epi32(int(word)); }
    static Pixels mask(std::uint8_t bits) {
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(lane_masks.lanes[bits]));
    }
    static Pixels load(const std::uint32_t* pixels) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    }
    static void store(std::uint32_t* pixels, Pixels value) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), value);
    }
    // One masked store: nothing is read, and only the lanes of the mask are written. Where a
    // mask's one value keeps its pixels and the other fills them, as SRCAND and DSPDxax do with
    // a black and white mask, that is each source byte's whole work.
    static void store_where(std::uint32_t* pixels, Pixels mask, Pixels value) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels), mask, value);
    }
    // Four compares packed to a byte a pixel, put in order, each eight bytes reversed so that
    // the movemask gives the first of them the most significant bit of its byte.
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        const __m256i wide_key = splat(key);
        const auto equal = [&](int i) { return _mm256_cmpeq_epi32(load(pixels + i), wide_key); };
        // Packing keeps the two 128-bit halves apart: four pixels a dword, the dwords hold
        // pixels 0, 8, 16, 24, 4, 12, 20 and 28 on.
        const __m256i packed = _mm256_packs_epi16(_mm256_packs_epi32(equal(0), equal(8)),
                                                  _mm256_packs_epi32(equal(16), equal(24)));
        const __m256i in_order =
            _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        const __m256i reversed = _mm256_shuffle_epi8(
            in_order, _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                                       5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8));
        return std::uint32_t(_mm256_movemask_epi8(reversed));
    }
};

} // namespace

constinit const ColourLoops avx2_colour_loops = colour_rows::loops<Avx2Lanes>();
constinit const ConvertLoops avx2_convert_loops = convert_rows::loops<Avx2Lanes>();

} // namespace gdi::detail
#endif

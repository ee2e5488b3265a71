// The conversions at the SSE2 width that every x86-64 processor has: eight pixels as two
// registers.

#include "rows_convert.h"

#if defined(TB_ROWS_SSE2)
#include <emmintrin.h>

namespace gdi::detail {
namespace {

// Supplies the eight-pixel operations that convert_rows::loops builds its loops from, each done
// once for the low four pixels and once for the high four.
struct Sse2Lanes {
    struct Pixels {
        __m128i low{};
        __m128i high{};

        friend Pixels operator&(Pixels a, Pixels b) {
            return {_mm_and_si128(a.low, b.low), _mm_and_si128(a.high, b.high)};
        }
        friend Pixels operator^(Pixels a, Pixels b) {
            return {_mm_xor_si128(a.low, b.low), _mm_xor_si128(a.high, b.high)};
        }
    };

    static Pixels splat(std::uint32_t word) {
        const __m128i lanes = _mm_set1_epi32(int(word));
        return {lanes, lanes};
    }
    static Pixels mask(std::uint8_t bits) {
        // These are aligned loads, which fault off a 16-byte boundary, so the entries of
        // lane_masks must stay aligned to 16 bytes. Pixel rows go through load(), which takes any
        // address.
        const auto* lanes = reinterpret_cast<const __m128i*>(lane_masks.lanes[bits]);
        return {_mm_load_si128(lanes), _mm_load_si128(lanes + 1)};
    }
    static Pixels load(const std::uint32_t* pixels) {
        const auto* lanes = reinterpret_cast<const __m128i*>(pixels);
        return {_mm_loadu_si128(lanes), _mm_loadu_si128(lanes + 1)};
    }
    static void store(std::uint32_t* pixels, Pixels value) {
        auto* lanes = reinterpret_cast<__m128i*>(pixels);
        _mm_storeu_si128(lanes, value.low);
        _mm_storeu_si128(lanes + 1, value.high);
    }
    static void store_where(std::uint32_t* pixels, Pixels mask, Pixels value) {
        const Pixels old = load(pixels);
        // Where a mask lane is all ones, the two XORs with old cancel and leave value; where it is
        // zero, old stays. All eight pixels are written back, even the unselected ones.
        store(pixels, old ^ (mask & (old ^ value)));
    }
    // Sixteen pixels at a time: four compares, packed to a byte a pixel, one movemask.
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        const __m128i wide_key = _mm_set1_epi32(int(key));
        const auto equal = [&](int i) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)),
                                   wide_key);
        };
        const auto sixteen = [&](int i) {
            // Signed saturation keeps the compare's 0 and -1 intact at each narrowing, and pixel i
            // ends in byte i.
            const __m128i low = _mm_packs_epi32(equal(i), equal(i + 4));
            const __m128i high = _mm_packs_epi32(equal(i + 8), equal(i + 12));
            const auto bits = unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
            // The movemask has pixel 0 in bit 0, but the result has the first pixel of each eight
            // in the top bit of its byte. With pixels 0 and 9 matching, bits is 0x201 and the
            // result 0x4080.
            return std::uint32_t(bit_reversed.bytes[bits & 0xFF]) |
                   std::uint32_t(bit_reversed.bytes[bits >> 8]) << 8;
        };
        return sixteen(0) | sixteen(16) << 16;
    }
};

} // namespace

constinit const ConvertLoops sse2_convert_loops = convert_rows::loops<Sse2Lanes>();

} // namespace gdi::detail
#endif

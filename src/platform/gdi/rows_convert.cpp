// The conversions between 1-bit and 32-bit rows at the SSE2 width that every x86-64 has, the
// tables they share with the AVX2 loops, and the choice between the two.

#include "rows_convert.h"

#include "vector_width.h"

#include <array>
#include <utility>

#if !defined(__SSE2__)
#error "the conversions' row loops are written for SSE2"
#endif
#include <emmintrin.h>

namespace gdi::detail {

// Turns a raster operation's table byte into a row function: each of the two conversions is
// instantiated for all 256 tables, so the operation is chosen once by an index and not again for
// each pixel. For an expansion, plan_expansion works out what 0 bits and 1 bits do, and its result
// goes to the function that row_op_expand returns; packing needs no plan. The AVX2 loops depend on
// this code too: they read lane_masks and hand their last few pixels to sse2_expand_op.
constexpr LaneMasks make_lane_masks() {
    LaneMasks masks{};
    // Byte 0xA0 fills lanes 0 and 2 with ones and leaves the other six zero.
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned lane = 0; lane < 8; ++lane)
            masks.lanes[bits][lane] = (bits & (0x80u >> lane)) ? ~0u : 0u;
    return masks;
}
constinit const LaneMasks lane_masks = make_lane_masks();

constexpr BitReversal make_bit_reversal() {
    BitReversal reversal{};
    // Byte 0x06 has bits 1 and 2 set, which become 0x40 and 0x20, so its entry is 0x60.
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (byte & (1u << bit))
                reversal.bytes[byte] |= std::uint8_t(0x80u >> bit);
    return reversal;
}
constinit const BitReversal bit_reversed = make_bit_reversal();

namespace {

// Eight pixels as two SSE2 registers.
struct Sse2Lanes {
    // Pixels 0 to 3 are in low and 4 to 7 in high; the operators work on both halves, so the
    // shared templates can treat the pair as one register.
    struct Pixels {
        __m128i low{};
        __m128i high{};

        friend Pixels operator&(Pixels a, Pixels b) {
            return {_mm_and_si128(a.low, b.low), _mm_and_si128(a.high, b.high)};
        }
        friend Pixels operator|(Pixels a, Pixels b) {
            return {_mm_or_si128(a.low, b.low), _mm_or_si128(a.high, b.high)};
        }
        friend Pixels operator^(Pixels a, Pixels b) {
            return {_mm_xor_si128(a.low, b.low), _mm_xor_si128(a.high, b.high)};
        }
        friend Pixels operator~(Pixels a) {
            const __m128i ones = _mm_set1_epi32(-1);
            return {_mm_xor_si128(a.low, ones), _mm_xor_si128(a.high, ones)};
        }
    };

    static Pixels splat(std::uint32_t word) {
        const __m128i lanes = _mm_set1_epi32(int(word));
        return {lanes, lanes};
    }
    static Pixels mask(std::uint8_t bits) {
        // The aligned loads rely on LaneMasks being alignas(32) with 32-byte entries: both halves
        // then start on a 16-byte boundary.
        const auto* lanes = reinterpret_cast<const __m128i*>(lane_masks.lanes[bits]);
        return {_mm_load_si128(lanes), _mm_load_si128(lanes + 1)};
    }
    static Pixels load(const std::uint32_t* pixels) {
        // A row may start at any pixel, so the load is unaligned. It reads 32 bytes, so eight
        // pixels must be left.
        const auto* lanes = reinterpret_cast<const __m128i*>(pixels);
        return {_mm_loadu_si128(lanes), _mm_loadu_si128(lanes + 1)};
    }
    static void store(std::uint32_t* pixels, Pixels value) {
        auto* lanes = reinterpret_cast<__m128i*>(pixels);
        _mm_storeu_si128(lanes, value.low);
        _mm_storeu_si128(lanes + 1, value.high);
    }
    // Sixteen pixels at a time: four compares, packed to a byte a pixel, one movemask.
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        const __m128i wide_key = _mm_set1_epi32(int(key));
        const auto equal = [&](int i) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)),
                                   wide_key);
        };
        const auto sixteen = [&](int i) {
            // The signed packs saturate, so a lane of -1 or 0 keeps its value at each narrowing,
            // and bit n of the movemask stands for pixel i + n.
            const __m128i low = _mm_packs_epi32(equal(i), equal(i + 4));
            const __m128i high = _mm_packs_epi32(equal(i + 8), equal(i + 12));
            const auto bits = unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
            // If only pixels 0 and 9 match, bits is 0x0201; the bytes reverse to 0x80 and 0x40,
            // giving 0x4080, which lies in memory as 80 40.
            return std::uint32_t(bit_reversed.bytes[bits & 0xFF]) |
                   std::uint32_t(bit_reversed.bytes[bits >> 8]) << 8;
        };
        return sixteen(0) | sixteen(16) << 16;
    }
};

template <std::uint8_t Table>
void expand_row(std::uint32_t* dst, const std::uint8_t* src_row, int src_x, int count,
                const ExpandPlan& plan) {
    int i = expand_bytes<Table, Sse2Lanes>(dst, src_row, src_x, count, plan);
    // An odd table turns three zero inputs into 1, so it would set the bits outside the colour;
    // the mask keeps them zero. An even table leaves them zero by itself.
    constexpr std::uint32_t keep = (Table & 1) ? colour_bits : ~0u;
    for (; i < count; ++i) {
        const std::uint32_t s = bit_at(src_row, src_x + i) ? plan.one : plan.zero;
        dst[i] = apply_rop<Table>(plan.pattern, s, dst[i]) & keep;
    }
}

template <std::uint8_t Table>
void pack_row_sse2(std::uint8_t* dst_row, int dst_x, const std::uint32_t* src, std::uint32_t key,
                   std::uint8_t pattern, int count) {
    pack_row<Table, Sse2Lanes>(dst_row, dst_x, src, key, pattern, count);
}

template <std::size_t... T>
constexpr std::array<RowOpExpand, 256> make_expand_ops(std::index_sequence<T...>) {
    return {&expand_row<std::uint8_t(T)>...};
}
template <std::size_t... T>
constexpr std::array<RowOpPack, 256> make_pack_ops(std::index_sequence<T...>) {
    return {&pack_row_sse2<std::uint8_t(T)>...};
}

constexpr std::array<RowOpExpand, 256> s_expand_ops =
    make_expand_ops(std::make_index_sequence<256>{});
constexpr std::array<RowOpPack, 256> s_pack_ops = make_pack_ops(std::make_index_sequence<256>{});

// What a uniform source byte s does to d, from the table's results for d all zeros and all
// ones (in the colour bits, since the other bits of every pixel are zero).
UniformByte uniform(std::uint8_t table, std::uint32_t pattern, std::uint32_t s) {
    // With pattern and source fixed, each result bit is 0, 1, d or its inverse, which base ^ (d &
    // flip) expresses. For SRCAND (0x88), a zero s gives base 0 and flip 0, a Fill with black; a
    // white s gives base 0 and a full flip, a Keep.
    const std::uint32_t base = apply_rop(table, pattern, s, 0) & colour_bits;
    const std::uint32_t flip = (apply_rop(table, pattern, s, colour_bits) & colour_bits) ^ base;
    using enum UniformByte::Effect;
    // A full flip alone isn't enough for Keep: SRCINVERT (0x66) with a white s also has a full
    // base, which inverts d, so it must be Combine.
    const UniformByte::Effect effect = flip == 0                          ? Fill
                                       : base == 0 && flip == colour_bits ? Keep
                                                                          : Combine;
    return {effect, base, flip};
}

} // namespace

ExpandPlan plan_expansion(std::uint8_t table, std::uint32_t pattern, std::uint32_t zero,
                          std::uint32_t one) {
    // The raw words stay in the plan beside the derived effects because the SSE2 tail loop applies
    // the table to them pixel by pixel.
    return {.pattern = pattern,
            .zero = zero,
            .one = one,
            .zeros = uniform(table, pattern, zero),
            .ones = uniform(table, pattern, one)};
}

RowOpExpand sse2_expand_op(std::uint8_t table) {
    return s_expand_ops[table];
}

RowOpPack sse2_pack_op(std::uint8_t table) {
    return s_pack_ops[table];
}

RowOpExpand row_op_expand(std::uint8_t table) {
#if defined(__x86_64__)
    // This test must come before an AVX2 function is handed out: its instructions would fault on a
    // processor without them.
    if (vector_width() == VectorWidth::Avx2)
        return avx2_expand_op(table);
#endif
    return sse2_expand_op(table);
}

RowOpPack row_op_pack(std::uint8_t table) {
#if defined(__x86_64__)
    if (vector_width() == VectorWidth::Avx2)
        return avx2_pack_op(table);
#endif
    return sse2_pack_op(table);
}

} // namespace gdi::detail

// The conversions between 1-bit and 32-bit rows at the AVX2 width: eight pixels a register.
// This file alone is compiled for AVX2 (CMakeLists.txt), and its loops are only called where
// the processor has it (vector_width.cpp).

#include "rows_convert.h"

#include <immintrin.h>
#include <utility>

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

// Where the source bits of one value keep their pixels and those of the other fill theirs with
// one colour, as SRCAND and DSPDxax do with a black and white mask, each source byte is one
// masked store: nothing is read, and only the filled pixels are written. Eight source bytes
// that all keep or all fill (64 pixels) are skipped or stored whole: such runs are long enough
// in a picture for the branch to pay.
int expand_by_masked_stores(std::uint32_t* dst, const std::uint8_t* src_row, int src_x, int count,
                            const ExpandPlan& plan) {
    const bool ones_fill = plan.ones.effect == UniformByte::Effect::Fill;
    const auto filled_bit = std::uint8_t(ones_fill ? 0x00 : 0xFF); // flipped, 1 where filled
    const __m256i colour = Avx2Lanes::splat(ones_fill ? plan.ones.base : plan.zeros.base);
    const std::uint8_t* bytes = src_row + (src_x >> 3);
    const int shift = src_x & 7;
    int i = 0;
    if (shift == 0) {
        const std::uint64_t kept = ones_fill ? 0 : ~std::uint64_t(0);
        for (; i + 64 <= count; i += 64, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            if (word == kept)
                continue;
            if (word == ~kept) {
                for (int k = 0; k < 64; k += 8)
                    Avx2Lanes::store(dst + i + k, colour);
                continue;
            }
            for (int k = 0; k < 8; ++k)
                _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i + 8 * k),
                                       Avx2Lanes::mask(std::uint8_t(bytes[k] ^ filled_bit)),
                                       colour);
        }
    }
    for (; i + 8 <= count; i += 8, ++bytes) {
        const auto bits =
            shift == 0 ? bytes[0] : std::uint8_t((bytes[0] << shift) | (bytes[1] >> (8 - shift)));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i),
                               Avx2Lanes::mask(std::uint8_t(bits ^ filled_bit)), colour);
    }
    return i;
}

// The last pixels of a row, fewer than a source byte's eight, go through the SSE2 loop.
template <std::uint8_t Table>
void expand_row(std::uint32_t* dst, const std::uint8_t* src_row, int src_x, int count,
                const ExpandPlan& plan) {
    using enum UniformByte::Effect;
    const UniformByte::Effect zeros = plan.zeros.effect;
    const UniformByte::Effect ones = plan.ones.effect;
    if (zeros == Keep && ones == Keep)
        return; // the transfer changes no pixel
    const int done = (zeros == Keep && ones == Fill) || (zeros == Fill && ones == Keep)
                         ? expand_by_masked_stores(dst, src_row, src_x, count, plan)
                         : expand_bytes<Table, Avx2Lanes>(dst, src_row, src_x, count, plan);
    if (done < count)
        sse2_expand_op(Table)(dst + done, src_row, src_x + done, count - done, plan);
}

template <std::uint8_t Table>
void pack_row_avx2(std::uint8_t* dst_row, int dst_x, const std::uint32_t* src, std::uint32_t key,
                   std::uint8_t pattern, int count) {
    pack_row<Table, Avx2Lanes>(dst_row, dst_x, src, key, pattern, count);
}

template <class Op>
struct Ops {
    Op op[256];
};

template <std::size_t... T>
constexpr Ops<RowOpExpand> make_expand_ops(std::index_sequence<T...>) {
    return {{&expand_row<std::uint8_t(T)>...}};
}
template <std::size_t... T>
constexpr Ops<RowOpPack> make_pack_ops(std::index_sequence<T...>) {
    return {{&pack_row_avx2<std::uint8_t(T)>...}};
}

constexpr Ops<RowOpExpand> s_expand_ops = make_expand_ops(std::make_index_sequence<256>{});
constexpr Ops<RowOpPack> s_pack_ops = make_pack_ops(std::make_index_sequence<256>{});

} // namespace

RowOpExpand avx2_expand_op(std::uint8_t table) {
    return s_expand_ops.op[table];
}

RowOpPack avx2_pack_op(std::uint8_t table) {
    return s_pack_ops.op[table];
}

} // namespace gdi::detail

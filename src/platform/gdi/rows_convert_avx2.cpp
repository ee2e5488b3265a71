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
    // Eight pixels a compare, whose movemask is their eight bits, first pixel lowest.
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        const __m256i wide_key = _mm256_set1_epi32(int(key));
        const auto eight = [&](int i) {
            const __m256i equal = _mm256_cmpeq_epi32(load(pixels + i), wide_key);
            return std::uint32_t(
                bit_reversed.bytes[_mm256_movemask_ps(_mm256_castsi256_ps(equal))]);
        };
        return eight(0) | eight(8) << 8 | eight(16) << 16 | eight(24) << 24;
    }
};

// The last pixels of a row, fewer than a source byte's eight, go through the SSE2 loop.
template <std::uint8_t Table>
void expand_row(std::uint32_t* dst, const std::uint8_t* src_row, int src_x, int count,
                const ExpandPlan& plan) {
    const int done = expand_bytes<Table, Avx2Lanes>(dst, src_row, src_x, count, plan);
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

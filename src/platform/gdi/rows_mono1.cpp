// The 1-bit row loops: one instantiation per truth table, a byte at a time with the source
// shifted into line with the destination, and the packing of 32-bit sources into bits.

#include "raster_op.h"
#include "rows.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi::detail {
namespace {

template <std::uint8_t Table>
void rop_row1(std::uint8_t* dst_row, int dst_x, const std::uint8_t* src_row, int src_x,
              std::uint8_t pattern, int count) {
    assert(dst_x >= 0 && src_x >= 0 && count > 0);
    const auto combine = [pattern](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(apply_rop<Table>(pattern, s, d));
    };
    // Destination byte j takes its bits from source bit 8j + delta on, that is from byte
    // j + offset shifted left by `shift` and the next byte's top bits.
    const int delta = src_x - dst_x;
    const int shift = delta & 7;
    const int offset = (delta - shift) / 8;
    const int first = dst_x >> 3;
    const int last = (dst_x + count - 1) >> 3;

    // An edge byte's source may straddle bytes that hold no named pixel, such as the one
    // before the row: those read as zero, and the mask drops their bits.
    const int src_first = src_x >> 3;
    const int src_last = (src_x + count - 1) >> 3;
    const auto source_byte = [&](int q) -> unsigned {
        return q >= src_first && q <= src_last ? src_row[q] : 0u;
    };
    const auto write_edge = [&](int j, std::uint8_t mask) {
        const int q = j + offset;
        const unsigned s = shift == 0
                               ? source_byte(q)
                               : (source_byte(q) << shift) | (source_byte(q + 1) >> (8 - shift));
        const std::uint8_t d = dst_row[j];
        dst_row[j] = std::uint8_t((d & ~mask) | (combine(std::uint8_t(s), d) & mask));
    };

    const auto first_mask = std::uint8_t(0xFF >> (dst_x & 7));
    const auto last_mask = std::uint8_t(0xFF << (7 - ((dst_x + count - 1) & 7)));
    if (first == last) {
        write_edge(first, std::uint8_t(first_mask & last_mask));
        return;
    }
    write_edge(first, first_mask);
    // Between the edges every source bit is named, so both source bytes are in the row.
    if (shift == 0) {
        for (int j = first + 1; j < last; ++j)
            dst_row[j] = combine(src_row[j + offset], dst_row[j]);
    } else {
        for (int j = first + 1; j < last; ++j) {
            const int q = j + offset;
            const auto s = std::uint8_t((src_row[q] << shift) | (src_row[q + 1] >> (8 - shift)));
            dst_row[j] = combine(s, dst_row[j]);
        }
    }
    write_edge(last, last_mask);
}

template <std::size_t... T>
constexpr std::array<RowOp1, 256> make_row_ops(std::index_sequence<T...>) {
    return {&rop_row1<std::uint8_t(T)>...};
}

constexpr std::array<RowOp1, 256> s_row_ops = make_row_ops(std::make_index_sequence<256>{});

// Eight pixels to one byte, the first pixel in the most significant bit.
std::uint8_t pack8(const std::uint32_t* src, std::uint32_t key) {
    unsigned bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 1) | unsigned(src[i] == key);
    return std::uint8_t(bits);
}

#if defined(__SSE2__)
// Each byte with its bits in the opposite order: movemask gives the first pixel the least
// significant bit, and 1-bit rows want it in the most significant.
constexpr std::array<std::uint8_t, 256> s_reversed = [] {
    std::array<std::uint8_t, 256> reversed{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (byte & (1u << bit))
                reversed[byte] |= std::uint8_t(0x80u >> bit);
    return reversed;
}();

// Sixteen pixels to two bytes: four compares, packed to one byte a pixel, one mask.
void pack16(const std::uint32_t* src, __m128i key, std::uint8_t* out) {
    const auto equal = [&](int i) {
        return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), key);
    };
    const __m128i low = _mm_packs_epi32(equal(0), equal(4));
    const __m128i high = _mm_packs_epi32(equal(8), equal(12));
    const auto bits = unsigned(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    out[0] = s_reversed[bits & 0xFF];
    out[1] = s_reversed[bits >> 8];
}
#endif

} // namespace

RowOp1 row_op1(std::uint8_t table) {
    return s_row_ops[table];
}

void pack_key(const std::uint32_t* src, int count, std::uint32_t key, std::uint8_t* out,
              int out_x) {
    assert(out_x >= 0 && count >= 0);
    out += out_x >> 3;
    const int lead = (8 - (out_x & 7)) & 7; // pixels before the first whole byte
    int i = 0;
    if (lead != 0) {
        const int n = std::min(lead, count);
        unsigned bits = 0;
        for (; i < n; ++i)
            bits |= unsigned(src[i] == key) << (lead - 1 - i);
        *out++ = std::uint8_t(bits);
    }
#if defined(__SSE2__)
    const __m128i wide_key = _mm_set1_epi32(int(key));
    for (; i + 16 <= count; i += 16, out += 2)
        pack16(src + i, wide_key, out);
#endif
    for (; i + 8 <= count; i += 8)
        *out++ = pack8(src + i, key);
    if (i < count) {
        unsigned bits = 0;
        for (int k = 0; i < count; ++i, ++k)
            bits |= unsigned(src[i] == key) << (7 - k);
        *out = std::uint8_t(bits);
    }
}

} // namespace gdi::detail

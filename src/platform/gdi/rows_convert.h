#pragma once

// The conversions' row loops as templates over a register of eight 32-bit pixels, so that
// rows_convert.cpp (SSE2) and rows_convert_avx2.cpp (AVX2, a file compiled for it alone) make
// the same loops at two widths. Everything here is a template of the lanes or always inlined:
// no copy compiled for one processor can stand in for the other's.
//
// Lanes provides:
//   Pixels                        eight pixels, with & | ^ ~ and Pixels{} as zero
//   splat(word)                   the word in every lane
//   mask(bits)                    lane_masks.lanes[bits]
//   load(pixels), store(pixels, value)
//   key_bits(pixels, key)         32 pixels compared with the key: 4 bytes of 1-bit pixels,
//                                 as they lie in a row, read as one little-endian word

#include "colour.h"
#include "raster_op.h"
#include "rows.h"

#include <cstdint>
#include <cstring>

namespace gdi::detail {

// Lane i of lanes[b] is all ones where bit 7 - i of b is set: a 1-bit source byte as the mask
// of its eight pixels, the first pixel in the most significant bit.
struct alignas(32) LaneMasks {
    std::uint32_t lanes[256][8];
};
extern const LaneMasks lane_masks;

// Each byte with its bits in the opposite order: a compare's movemask gives the first pixel
// the least significant bit, and 1-bit rows want it in the most significant.
struct BitReversal {
    std::uint8_t bytes[256];
};
extern const BitReversal bit_reversed;

// The SSE2 loops, which also finish the rows the AVX2 loops leave; and the AVX2 loops.
[[nodiscard]] RowOpExpand sse2_expand_op(std::uint8_t table);
[[nodiscard]] RowOpPack sse2_pack_op(std::uint8_t table);
[[nodiscard]] RowOpExpand avx2_expand_op(std::uint8_t table);
[[nodiscard]] RowOpPack avx2_pack_op(std::uint8_t table);

// Eight pixels from a source byte of equal bits, as the plan says for that bit.
template <class Lanes>
[[gnu::always_inline]] inline void expand_uniform(std::uint32_t* out, const UniformByte& uniform,
                                                  typename Lanes::Pixels base,
                                                  typename Lanes::Pixels flip) {
    using Pixels = typename Lanes::Pixels;
    switch (uniform.effect) {
    case UniformByte::Effect::Keep:
        break;
    case UniformByte::Effect::Fill:
        Lanes::store(out, base);
        break;
    case UniformByte::Effect::Combine:
        Lanes::store(out, Pixels(base ^ (Lanes::load(out) & flip)));
        break;
    }
}

// The expansion's whole source bytes: pixels [0, count rounded down to 8); returns how many.
// Each source byte becomes its lanes' mask, the mask the source pixels and the operation the
// result, in one pass without a branch on the byte: bytes of 0s, of 1s and mixed ones
// alternate every few bytes in a picture, too often for a branch to guess. Eight source bytes
// of equal bits (64 pixels), whose runs are longer, do what the plan says for them instead:
// nothing at all where the operation keeps the destination.
template <std::uint8_t Table, class Lanes>
[[gnu::always_inline]] inline int expand_bytes(std::uint32_t* dst, const std::uint8_t* src_row,
                                               int src_x, int count, const ExpandPlan& plan) {
    using Pixels = typename Lanes::Pixels;
    // All inputs have their top byte zero, so the result's top byte is the table's entry
    // for all-zero inputs: only then does it need clearing.
    const Pixels kept = Lanes::splat((Table & 1) ? colour_bits : ~0u);
    const Pixels pattern = Lanes::splat(plan.pattern);
    const Pixels zero = Lanes::splat(plan.zero);
    const Pixels diff = Lanes::splat(plan.zero ^ plan.one);
    const auto expand = [&](std::uint32_t* out, std::uint8_t bits) {
        const Pixels s = zero ^ (Lanes::mask(bits) & diff);
        Lanes::store(out, Pixels(apply_rop<Table>(pattern, s, Lanes::load(out)) & kept));
    };

    const std::uint8_t* bytes = src_row + (src_x >> 3);
    const int shift = src_x & 7;
    int i = 0;
    if (shift == 0) {
        const UniformByte uniform[2] = {plan.zeros, plan.ones};
        const Pixels base[2] = {Lanes::splat(plan.zeros.base), Lanes::splat(plan.ones.base)};
        const Pixels flip[2] = {Lanes::splat(plan.zeros.flip), Lanes::splat(plan.ones.flip)};
        for (; i + 64 <= count; i += 64, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            if (word == 0 || word == ~std::uint64_t(0)) {
                const int k = int(word & 1);
                if (uniform[k].effect != UniformByte::Effect::Keep)
                    for (int g = 0; g < 64; g += 8)
                        expand_uniform<Lanes>(dst + i + g, uniform[k], base[k], flip[k]);
                continue;
            }
            for (int g = 0; g < 8; ++g)
                expand(dst + i + 8 * g, bytes[g]);
        }
    }
    for (; i + 8 <= count; i += 8, ++bytes) {
        // Eight named source bits: one byte, or the end of one and the start of the next.
        expand(dst + i, shift == 0 ? bytes[0]
                                   : std::uint8_t((bytes[0] << shift) | (bytes[1] >> (8 - shift))));
    }
    return i;
}

// The colour to 1-bit transfer of a row, the compare's bits combined with the destination
// where they are made: four bytes at a time between the edge bytes.
template <std::uint8_t Table, class Lanes>
[[gnu::always_inline]] inline void pack_row(std::uint8_t* dst_row, int dst_x,
                                            const std::uint32_t* src, std::uint32_t key,
                                            std::uint8_t pattern, int count) {
    const auto combine = [pattern](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(apply_rop<Table>(pattern, s, d));
    };
    // Bit b of destination byte j is pixel 8j + b of the row, source pixel 8j + b - dst_x:
    // the bits of the mask's pixels, the others zero.
    const auto bits_of = [&](int j, std::uint8_t mask) {
        unsigned bits = 0;
        for (int b = 0; b < 8; ++b) {
            if (mask & (0x80u >> b))
                bits |= unsigned(src[8 * j + b - dst_x] == key) << (7 - b);
        }
        return std::uint8_t(bits);
    };
    const auto write_byte = [&](int j, std::uint8_t mask) {
        const std::uint8_t d = dst_row[j];
        dst_row[j] = std::uint8_t((d & ~mask) | (combine(bits_of(j, mask), d) & mask));
    };

    const int first = dst_x >> 3;
    const int last = (dst_x + count - 1) >> 3;
    const auto first_mask = std::uint8_t(0xFF >> (dst_x & 7));
    const auto last_mask = std::uint8_t(0xFF << (7 - ((dst_x + count - 1) & 7)));
    if (first == last) {
        write_byte(first, std::uint8_t(first_mask & last_mask));
        return;
    }
    write_byte(first, first_mask);
    int j = first + 1;
    const std::uint32_t wide_pattern = pattern ? ~0u : 0u;
    for (; j + 4 <= last; j += 4) {
        std::uint32_t d;
        std::memcpy(&d, dst_row + j, sizeof d);
        const std::uint32_t s = Lanes::key_bits(src + (8 * j - dst_x), key);
        const std::uint32_t result = apply_rop<Table>(wide_pattern, s, d);
        std::memcpy(dst_row + j, &result, sizeof result);
    }
    for (; j < last; ++j)
        write_byte(j, 0xFF);
    write_byte(last, last_mask);
}

} // namespace gdi::detail

#pragma once

// The conversions' row loops as templates over a register of eight 32-bit pixels, so that each
// vector width's file (rows_portable.cpp, rows_sse2.cpp, rows_avx2.cpp, rows_neon.cpp,
// rows_simd128.cpp) makes the same loops from its own registers. Lanes is a type of that file's
// own, so no copy compiled for one processor can stand in for another's.
//
// Lanes provides:
//   Pixels                        eight pixels, with & and ^
//   splat(word)                   the word in every lane
//   mask(bits)                    lane_masks.lanes[bits]
//   load(pixels), store(pixels, value)
//   store_where(pixels, mask, value)  value stored in the lanes of mask, the others untouched
//   key_bits(pixels, key)         32 pixels compared with the key: 4 bytes of 1-bit pixels,
//                                 as they lie in a row, read as one little-endian word

#include "pixel_view.h"
#include "raster_op.h"
#include "row_loops.h"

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

namespace convert_rows {

// One destination pixel d under the plan, for source bit `bit`.
[[gnu::always_inline]] inline std::uint32_t expand_pixel(const ExpandPlan& plan, bool bit,
                                                         std::uint32_t d) {
    const UniformByte& uniform = bit ? plan.ones : plan.zeros;
    return uniform.base ^ (d & uniform.flip);
}

// Eight pixels from a source byte of equal bits, as the plan says for that bit.
template <class Lanes, bool InPlace>
[[gnu::always_inline]] inline void
expand_uniform(std::uint32_t* out, const std::uint32_t* in, const UniformByte& uniform,
               typename Lanes::Pixels base, typename Lanes::Pixels flip) {
    using Pixels = typename Lanes::Pixels;
    switch (uniform.effect) {
    case UniformByte::Effect::Keep:
        if constexpr (!InPlace)
            Lanes::store(out, Lanes::load(in));
        break;
    case UniformByte::Effect::Fill:
        Lanes::store(out, base);
        break;
    case UniformByte::Effect::Combine:
        Lanes::store(out, Pixels(base ^ (Lanes::load(in) & flip)));
        break;
    }
}

// A source byte's eight destination pixels in each form. A pixel whose source bit is 1 becomes
// ones.base ^ (d & ones.flip), else the same of zeros: the lane mask picks the words.
template <class Lanes, ExpandForm Form, bool InPlace>
struct ExpandByte {
    using Pixels = typename Lanes::Pixels;

    explicit ExpandByte(const ExpandPlan& plan)
        : base(Lanes::splat(plan.zeros.base)),
          base_change(Lanes::splat(plan.zeros.base ^ plan.ones.base)),
          flip(Lanes::splat(plan.zeros.flip)),
          flip_change(Lanes::splat(plan.zeros.flip ^ plan.ones.flip)),
          filled(Lanes::splat(plan.ones.effect == UniformByte::Effect::Fill ? plan.ones.base
                                                                            : plan.zeros.base)),
          filled_when(plan.ones.effect == UniformByte::Effect::Fill ? 0x00 : 0xFF) {}

    [[gnu::always_inline]] void operator()(std::uint32_t* out, const std::uint32_t* in,
                                           std::uint8_t bits) const {
        if constexpr (Form == ExpandForm::Select) {
            Lanes::store(out, Pixels(base ^ (Lanes::mask(bits) & base_change)));
        } else if constexpr (Form == ExpandForm::Blend) {
            const Pixels where = Lanes::mask(std::uint8_t(bits ^ filled_when));
            if constexpr (InPlace) {
                Lanes::store_where(out, where, filled);
            } else {
                const Pixels old = Lanes::load(in);
                Lanes::store(out, Pixels(old ^ (where & (old ^ filled))));
            }
        } else if constexpr (Form == ExpandForm::Mask) {
            const Pixels f = flip ^ (Lanes::mask(bits) & flip_change);
            Lanes::store(out, Pixels(Lanes::load(in) & f));
        } else if constexpr (Form == ExpandForm::SameFlip) {
            const Pixels b = base ^ (Lanes::mask(bits) & base_change);
            Lanes::store(out, Pixels(b ^ (Lanes::load(in) & flip)));
        } else {
            const Pixels m = Lanes::mask(bits);
            const Pixels b = base ^ (m & base_change);
            const Pixels f = flip ^ (m & flip_change);
            Lanes::store(out, Pixels(b ^ (Lanes::load(in) & f)));
        }
    }

    Pixels base;
    Pixels base_change;
    Pixels flip;
    Pixels flip_change;
    Pixels filled;            // Blend: the colour of the value that fills
    std::uint8_t filled_when; // Blend: flips a source byte to 1 where its pixels fill
};

// Pixels [0, count) of out from in and source bits [src_x, src_x + count). Each source byte becomes
// its lanes' mask and the mask the result, in one pass without a branch on the byte: bytes of
// 0s, of 1s and mixed ones alternate every few bytes in a picture, too often for a branch to
// guess. Eight source bytes of equal bits (64 pixels), whose runs are longer, do what the plan
// says for them instead: nothing at all where the operation keeps the destination.
template <class Lanes, ExpandForm Form, bool InPlace>
[[gnu::always_inline]] inline void expand_pixels(std::uint32_t* out, const std::uint32_t* in,
                                                 const std::uint8_t* src_row, int src_x, int count,
                                                 const ExpandPlan& plan) {
    using Pixels = typename Lanes::Pixels;
    const ExpandByte<Lanes, Form, InPlace> expand(plan);
    const std::uint8_t* bytes = src_row + (src_x >> 3);
    const int shift = src_x & 7;
    int i = 0;
    if (shift == 0) {
        const UniformByte uniform[2] = {plan.zeros, plan.ones};
        const Pixels base[2] = {Lanes::splat(plan.zeros.base), Lanes::splat(plan.ones.base)};
        const Pixels flip[2] = {Lanes::splat(plan.zeros.flip), Lanes::splat(plan.ones.flip)};
        // Blend: the bytes of the value that keeps its pixels, and the other's.
        const int kept = plan.ones.effect == UniformByte::Effect::Keep ? 1 : 0;
        const std::uint64_t kept_word = kept == 1 ? ~std::uint64_t(0) : 0;
        for (; i + 64 <= count; i += 64, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            if constexpr (Form == ExpandForm::Blend) {
                if (word == kept_word) {
                    if constexpr (!InPlace)
                        std::memcpy(out + i, in + i, 64 * sizeof *out);
                    continue;
                }
                if (word == ~kept_word) {
                    for (int g = 0; g < 64; g += 8)
                        Lanes::store(out + i + g, base[1 - kept]);
                    continue;
                }
            } else if (word == 0 || word == ~std::uint64_t(0)) {
                const int k = int(word & 1);
                if constexpr (Form == ExpandForm::Select) {
                    for (int g = 0; g < 64; g += 8)
                        Lanes::store(out + i + g, base[k]);
                } else if (uniform[k].effect != UniformByte::Effect::Keep || !InPlace) {
                    for (int g = 0; g < 64; g += 8)
                        expand_uniform<Lanes, InPlace>(out + i + g, in + i + g, uniform[k], base[k],
                                                       flip[k]);
                }
                continue;
            }
            for (int g = 0; g < 8; ++g)
                expand(out + i + 8 * g, in + i + 8 * g, bytes[g]);
        }
    }
    for (; i + 8 <= count; i += 8, ++bytes) {
        // Eight named source bits: one byte, or the end of one and the start of the next.
        expand(out + i, in + i,
               shift == 0 ? bytes[0]
                          : std::uint8_t((bytes[0] << shift) | (bytes[1] >> (8 - shift))));
    }
    for (; i < count; ++i)
        out[i] = expand_pixel(plan, bit_at(src_row, src_x + i), in[i]);
}

// In place, or into another row from a copy's old pixels: two loops, so that the one in place
// keeps what it skips and its masked stores.
template <class Lanes, ExpandForm Form>
void expand_row(std::uint32_t* out, const std::uint32_t* in, const std::uint8_t* src_row, int src_x,
                int count, const ExpandPlan& plan) {
    if (out == in)
        expand_pixels<Lanes, Form, true>(out, in, src_row, src_x, count, plan);
    else
        expand_pixels<Lanes, Form, false>(out, in, src_row, src_x, count, plan);
}

// The colour to 1-bit transfer of a row, the compare's bits combined with the destination
// where they are made: four bytes at a time between the edge bytes. The brush of a 1-bit
// destination is all 0s or all 1s, so the form's words serve any width of bits.
template <class Lanes, PackForm Form>
void pack_row(std::uint8_t* out_row, const std::uint8_t* in_row, int dst_x,
              const std::uint32_t* src, std::uint32_t key, int count, const FixedBrush& op) {
    const FixedBrush form = op;
    // Bit b of destination byte j is pixel 8j + b of the row, source pixel 8j + b - dst_x:
    // the bits of the mask's pixels, the others zero.
    const auto bits_of = [&](int j, std::uint8_t mask) {
        unsigned bits = 0;
        for (int b = 0; b < 8; ++b) {
            if (mask & (0x80u >> b))
                bits |= unsigned(src[8 * j + b - dst_x] == key) << (7 - b);
        }
        return bits;
    };
    const auto write_byte = [&](int j, std::uint8_t mask) {
        const std::uint8_t d = in_row[j];
        out_row[j] = std::uint8_t((d & ~mask) | (form(bits_of(j, mask), d) & mask));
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
    for (; j + 4 <= last; j += 4) {
        std::uint32_t result = Lanes::key_bits(src + (8 * j - dst_x), key);
        if constexpr (Form == PackForm::Any) {
            std::uint32_t d;
            std::memcpy(&d, in_row + j, sizeof d);
            result = form(result, d);
        }
        std::memcpy(out_row + j, &result, sizeof result);
    }
    for (; j < last; ++j)
        write_byte(j, 0xFF);
    write_byte(last, last_mask);
}

template <class Lanes>
constexpr ConvertLoops loops() {
    return {{&expand_row<Lanes, ExpandForm::Select>, &expand_row<Lanes, ExpandForm::Blend>,
             &expand_row<Lanes, ExpandForm::Mask>, &expand_row<Lanes, ExpandForm::SameFlip>,
             &expand_row<Lanes, ExpandForm::Combine>},
            {&pack_row<Lanes, PackForm::Copy>, &pack_row<Lanes, PackForm::Any>}};
}

} // namespace convert_rows
} // namespace gdi::detail

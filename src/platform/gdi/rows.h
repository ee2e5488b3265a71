#pragma once

// The inner loops of the transfers, a row at a time, each with its raster operation prepared
// once per transfer. Callers have clipped: every pixel named lies inside its row, which is only
// asserted. The loops are in row_loops.h; rows.cpp picks those of the vector width in use.

#include "raster_op.h"

#include <cstdint>

namespace gdi::detail {

// Every loop reads the destination's old pixels from `in` and writes the new ones to `out`:
// the same row for a transfer in place, or a row of the old pixels that a copy still shares
// (bitmap_copies.cpp), which the loop then copies where the operation keeps them.

// 32-bit rows: out[i] = op(pattern, src[i], in[i]) for i < count. In place, src may be the
// row itself, or overlap it from the right (src > out), as in a transfer within one bitmap;
// otherwise out overlaps neither.
using ColourLoop = void (*)(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* src,
                            int count, const FixedBrush& op);
struct RowOp32 {
    ColourLoop loop;
    FixedBrush op;

    void operator()(std::uint32_t* out, const std::uint32_t* in, const std::uint32_t* src,
                    int count) const {
        loop(out, in, src, count, op);
    }
    void operator()(std::uint32_t* dst, const std::uint32_t* src, int count) const {
        loop(dst, dst, src, count, op);
    }
};

// 1-bit rows: pixels [dst_x, dst_x + count) of out_row from those of in_row and pixels
// [src_x, src_x + count) of src_row, most significant bit first. Only bytes holding named
// pixels are read, and only bytes holding them are written, their other pixels from in_row.
struct RowOp1 {
    FixedBrush op;

    void operator()(std::uint8_t* out_row, const std::uint8_t* in_row, int dst_x,
                    const std::uint8_t* src_row, int src_x, int count) const;
    void operator()(std::uint8_t* dst_row, int dst_x, const std::uint8_t* src_row, int src_x,
                    int count) const {
        (*this)(dst_row, dst_row, dst_x, src_row, src_x, count);
    }
};

// What a source byte of eight equal bits does to its eight destination pixels d: with the
// brush and the source fixed, each result bit is a function of the destination bit alone,
// so the pixels become base ^ (d & flip). Keep (d itself) and Fill (base alone) are the cases
// where the row loop can skip the pixels or store without reading them.
struct UniformByte {
    enum class Effect : std::uint8_t { Keep, Fill, Combine };
    Effect effect;
    std::uint32_t base;
    std::uint32_t flip;
};

// A 1-bit source's effect on its destination pixels, worked out once per transfer from the
// truth table, the brush pixel and the pixels for 0 and 1. Since every source bit stands for
// one of two pixels, each destination pixel becomes zeros or ones applied to it.
struct ExpandPlan {
    UniformByte zeros; // source bit 0
    UniformByte ones;  // source bit 1
};

// 1-bit source to 32-bit destination: out[i] = op(pattern, s, in[i]) for i < count, where s
// is `zero` or `one` for bit src_x + i of src_row.
using ExpandLoop = void (*)(std::uint32_t* out, const std::uint32_t* in,
                            const std::uint8_t* src_row, int src_x, int count,
                            const ExpandPlan& plan);
struct RowOpExpand {
    ExpandLoop loop;
    ExpandPlan plan;

    void operator()(std::uint32_t* out, const std::uint32_t* in, const std::uint8_t* src_row,
                    int src_x, int count) const {
        loop(out, in, src_row, src_x, count, plan);
    }
    void operator()(std::uint32_t* dst, const std::uint8_t* src_row, int src_x, int count) const {
        loop(dst, dst, src_row, src_x, count, plan);
    }
};

// 32-bit source to 1-bit destination: pixels [dst_x, dst_x + count) of out_row become
// op(pattern, s, d), d from in_row and s being 1 where src[i] == key. Only bytes holding named
// pixels are read, and only bytes holding them are written, their other pixels from in_row.
using PackLoop = void (*)(std::uint8_t* out_row, const std::uint8_t* in_row, int dst_x,
                          const std::uint32_t* src, std::uint32_t key, int count,
                          const FixedBrush& op);
struct RowOpPack {
    PackLoop loop;
    FixedBrush op;

    void operator()(std::uint8_t* out_row, const std::uint8_t* in_row, int dst_x,
                    const std::uint32_t* src, std::uint32_t key, int count) const {
        loop(out_row, in_row, dst_x, src, key, count, op);
    }
};

// The row operations of a truth table with the brush's pixel (0x00 or 0xFF for a 1-bit
// destination), at the vector width in use.
[[nodiscard]] RowOp32 row_op32(std::uint8_t table, std::uint32_t pattern);
[[nodiscard]] RowOp1 row_op1(std::uint8_t table, std::uint8_t pattern);
[[nodiscard]] RowOpExpand row_op_expand(std::uint8_t table, std::uint32_t pattern,
                                        std::uint32_t zero, std::uint32_t one);
[[nodiscard]] RowOpPack row_op_pack(std::uint8_t table, std::uint8_t pattern);

// 32-bit pixels copied with bits 24 to 31 cleared, as every bitmap keeps them.
void copy_colour_bits(const std::uint32_t* src, int count, std::uint32_t* out);

} // namespace gdi::detail

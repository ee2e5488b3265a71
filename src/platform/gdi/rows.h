#pragma once

// The inner loops of the transfers, a row at a time. Callers have clipped: every pixel named
// lies inside its row, which is only asserted. The 32-bit loops are in rows_rgb32.cpp, the
// 1-bit loops in rows_mono1.cpp, the conversions between the two in rows_convert*.cpp; all
// take their operation from raster_op.h.

#include <cstdint>

namespace gdi::detail {

// dst[i] = op(pattern, src[i], dst[i]) for i < count. src may be dst itself, or overlap it
// from the right (src > dst), as in a transfer within one bitmap.
using RowOp32 = void (*)(std::uint32_t* dst, const std::uint32_t* src, std::uint32_t pattern,
                         int count);

// The same for 1-bit rows: pixels [dst_x, dst_x + count) of dst_row from pixels
// [src_x, src_x + count) of src_row, most significant bit first. pattern is 0x00 or 0xFF.
// Only bytes holding named pixels are read, and only named pixels change.
using RowOp1 = void (*)(std::uint8_t* dst_row, int dst_x, const std::uint8_t* src_row, int src_x,
                        std::uint8_t pattern, int count);

// The row loop of each of the 256 truth tables.
[[nodiscard]] RowOp32 row_op32(std::uint8_t table);
[[nodiscard]] RowOp1 row_op1(std::uint8_t table);

// 1-bit source to 32-bit destination: pixel i of dst becomes op(pattern, s, dst[i]) for
// i < count, where s is `zero` or `one` for bit src_x + i of src_row. The plan holds those
// words and what whole source bytes of 0s or of 1s do, worked out once per transfer.
struct ExpandPlan;
using RowOpExpand = void (*)(std::uint32_t* dst, const std::uint8_t* src_row, int src_x, int count,
                             const ExpandPlan& plan);

// 32-bit source to 1-bit destination: pixels [dst_x, dst_x + count) of dst_row become
// op(pattern, s, d), s being 1 where src[i] == key. pattern is 0x00 or 0xFF. Only bytes
// holding named pixels are read, and only named pixels change.
using RowOpPack = void (*)(std::uint8_t* dst_row, int dst_x, const std::uint32_t* src,
                           std::uint32_t key, std::uint8_t pattern, int count);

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

struct ExpandPlan {
    std::uint32_t pattern;
    std::uint32_t zero;
    std::uint32_t one;
    UniformByte zeros; // source byte 0x00
    UniformByte ones;  // source byte 0xFF
};

// The plan of a transfer with that truth table, brush pixel and pixels for 0 and 1.
[[nodiscard]] ExpandPlan plan_expansion(std::uint8_t table, std::uint32_t pattern,
                                        std::uint32_t zero, std::uint32_t one);

// The conversions' row loop of each of the 256 truth tables, at the vector width in use.
[[nodiscard]] RowOpExpand row_op_expand(std::uint8_t table);
[[nodiscard]] RowOpPack row_op_pack(std::uint8_t table);

// 32-bit pixels copied with bits 24 to 31 cleared, as every bitmap keeps them.
void copy_colour_bits(const std::uint32_t* src, int count, std::uint32_t* out);

} // namespace gdi::detail

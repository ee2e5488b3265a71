#pragma once

// The inner loops of the transfers, a row at a time. Callers have clipped: every pixel named
// lies inside its row, which is only asserted. The 32-bit loops are in rows_rgb32.cpp, the
// 1-bit loops in rows_mono1.cpp; both take their operation from raster_op.h.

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

// 1-bit source to 32-bit pixels: out[i] is `zero` or `one` for bit src_x + i of src_row.
void expand_bits(const std::uint8_t* src_row, int src_x, int count, std::uint32_t zero,
                 std::uint32_t one, std::uint32_t* out);

// 32-bit source to 1-bit: bit out_x + i of out is 1 where src[i] == key, for i < count. The
// other bits of the bytes written are zero.
void pack_key(const std::uint32_t* src, int count, std::uint32_t key, std::uint8_t* out, int out_x);

// 32-bit pixels copied with bits 24 to 31 cleared, as every bitmap keeps them.
void copy_colour_bits(const std::uint32_t* src, int count, std::uint32_t* out);

} // namespace gdi::detail

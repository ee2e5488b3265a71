// The 1-bit row loops: one instantiation per truth table, a byte at a time with the source
// shifted into line with the destination.

#include "raster_op.h"
#include "rows.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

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

} // namespace

RowOp1 row_op1(std::uint8_t table) {
    return s_row_ops[table];
}

} // namespace gdi::detail

// The 1-bit row loop: a byte at a time with the source shifted into line with the destination,
// every operation through its fixed-brush form. The brush of a 1-bit destination is all 0s or
// all 1s, so the form's words hold the same coefficient in every bit and serve a byte as well.

#include "rows.h"

#include <cassert>

namespace gdi::detail {

void RowOp1::operator()(std::uint8_t* out_row, const std::uint8_t* in_row, int dst_x,
                        const std::uint8_t* src_row, int src_x, int count) const {
    assert(dst_x >= 0 && src_x >= 0 && count > 0);
    const FixedBrushForm<std::uint8_t> form{std::uint8_t(op.constant), std::uint8_t(op.destination),
                                            std::uint8_t(op.source), std::uint8_t(op.both)};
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
        const std::uint8_t d = in_row[j];
        out_row[j] = std::uint8_t((d & ~mask) | (form(std::uint8_t(s), d) & mask));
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
            out_row[j] = form(src_row[j + offset], in_row[j]);
    } else {
        for (int j = first + 1; j < last; ++j) {
            const int q = j + offset;
            const auto s = std::uint8_t((src_row[q] << shift) | (src_row[q + 1] >> (8 - shift)));
            out_row[j] = form(s, in_row[j]);
        }
    }
    write_edge(last, last_mask);
}

} // namespace gdi::detail

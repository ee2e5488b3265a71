// The choice of a transfer's row loop: its operation prepared for the transfer's brush, the
// loop of that form at the vector width in use. Also the tables the conversions share.

#include "colour.h"
#include "row_loops.h"
#include "rows_convert.h"
#include "vector_width.h"

#include <cstring>
#include <utility>

namespace gdi::detail {

// The evaluator reproduces every table from the three variables' own tables.
static_assert([]<std::size_t... T>(std::index_sequence<T...>) {
    // Bit i of 0xF0, 0xCC and 0xAA is the brush, source and destination bit of table index i, so
    // one evaluation on these bytes works out all eight entries at once and must give back T
    // itself. A wrong branch in evaluate() stops the build.
    return ((apply_rop<T>(std::uint8_t(0xF0), std::uint8_t(0xCC), std::uint8_t(0xAA)) == T) && ...);
}(std::make_index_sequence<256>{}));

// Lane 0 tests bit 0x80 because the leftmost pixel is the most significant bit: 0xA0 fills lanes 0
// and 2 with ones and leaves the other six zero.
constexpr LaneMasks make_lane_masks() {
    LaneMasks masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned lane = 0; lane < 8; ++lane)
            masks.lanes[bits][lane] = (bits & (0x80u >> lane)) ? ~0u : 0u;
    return masks;
}
constinit const LaneMasks lane_masks = make_lane_masks();

// Mirrors each byte's bit order, so 0x13 becomes 0xC8.
constexpr BitReversal make_bit_reversal() {
    BitReversal reversal{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (byte & (1u << bit))
                reversal.bytes[byte] |= std::uint8_t(0x80u >> bit);
    return reversal;
}
constinit const BitReversal bit_reversed = make_bit_reversal();

namespace {

const ColourLoops& colour_loops() {
#if defined(TB_ROWS_AVX2)
    if (vector_width() == VectorWidth::Avx2)
        return avx2_colour_loops;
#endif
    return baseline_colour_loops;
}

// A width without a table in this build falls to the portable loops.
const ConvertLoops& convert_loops() {
    switch (vector_width()) {
#if defined(TB_ROWS_SSE2)
    case VectorWidth::Sse2:
        return sse2_convert_loops;
#endif
#if defined(TB_ROWS_AVX2)
    case VectorWidth::Avx2:
        return avx2_convert_loops;
#endif
#if defined(TB_ROWS_NEON)
    case VectorWidth::Neon:
        return neon_convert_loops;
#endif
#if defined(TB_ROWS_SIMD128)
    case VectorWidth::Simd128:
        return simd128_convert_loops;
#endif
    default:
        return portable_convert_loops;
    }
}

// What a uniform source byte s does to d, from the table's results for d all zeros and all
// ones (in the colour bits, since the other bits of every pixel are zero).
UniformByte uniform(std::uint8_t table, std::uint32_t pattern, std::uint32_t s) {
    // With d all zeros the result is base itself; the bits that change when d becomes all ones are
    // flip. For SRCAND (0x88), s = 0 gives base 0 and flip 0, a Fill, while s = colour_bits gives
    // base 0 and flip colour_bits, a Keep.
    const std::uint32_t base = apply_rop(table, pattern, s, 0) & colour_bits;
    const std::uint32_t flip = (apply_rop(table, pattern, s, colour_bits) & colour_bits) ^ base;
    using enum UniformByte::Effect;
    const UniformByte::Effect effect = flip == 0                          ? Fill
                                       : base == 0 && flip == colour_bits ? Keep
                                                                          : Combine;
    return {effect, base, flip};
}

// In place there is nothing to do; with a separate output row the old pixels must still be carried
// over.
void keep_every_pixel(std::uint32_t* out, const std::uint32_t* in, const std::uint8_t*, int,
                      int count, const ExpandPlan&) {
    if (out != in)
        std::memcpy(out, in, std::size_t(count) * sizeof *out);
}

std::uint32_t wide(std::uint8_t pattern) {
    return pattern ? ~0u : 0u;
}

} // namespace

// The order of the tests matters: SRCAND with black and white pixels has both bases 0, yet is
// taken as Blend before Mask is tried.
ExpandForm form_of(const ExpandPlan& plan) {
    using enum UniformByte::Effect;
    const UniformByte::Effect zeros = plan.zeros.effect;
    const UniformByte::Effect ones = plan.ones.effect;
    if (zeros == Fill && ones == Fill)
        return ExpandForm::Select;
    if ((zeros == Keep && ones == Fill) || (zeros == Fill && ones == Keep))
        return ExpandForm::Blend;
    if (plan.zeros.base == 0 && plan.ones.base == 0)
        return ExpandForm::Mask;
    if (plan.zeros.flip == plan.ones.flip)
        return ExpandForm::SameFlip;
    return ExpandForm::Combine;
}

// The comparison with ~0u needs a form built over all 32 bits, as row_op_pack does. SRCCOPY (0xCC)
// then leaves only the source coefficient set.
PackForm form_of(const FixedBrush& op) {
    const bool source_alone =
        op.constant == 0 && op.destination == 0 && op.both == 0 && op.source == ~0u;
    return source_alone ? PackForm::Copy : PackForm::Any;
}

// A pattern whose colour bits are all equal picks one half of the table: PATCOPY (0xF0) becomes
// 0x0 for black and 0xF for white. A mixed pattern takes the general loop, even if the table
// ignores the brush.
RowOp32 row_op32(std::uint8_t table, std::uint32_t pattern) {
    const ColourLoops& loops = colour_loops();
    const int without_brush = table_without_brush(table, pattern, colour_bits);
    return {without_brush >= 0 ? loops.without_brush[std::size_t(without_brush)] : loops.any,
            fix_brush(table, pattern, colour_bits)};
}

RowOp1 row_op1(std::uint8_t table, std::uint8_t pattern) {
    return {fix_brush(table, wide(pattern), ~0u)};
}

RowOpExpand row_op_expand(std::uint8_t table, std::uint32_t pattern, std::uint32_t zero,
                          std::uint32_t one) {
    const ExpandPlan plan{.zeros = uniform(table, pattern, zero),
                          .ones = uniform(table, pattern, one)};
    const bool keeps_all = plan.zeros.effect == UniformByte::Effect::Keep &&
                           plan.ones.effect == UniformByte::Effect::Keep;
    // Tested ahead of form_of, which has no case for two Keeps and would class them as Mask, their
    // bases both being 0.
    if (keeps_all)
        return {&keep_every_pixel, plan};
    // The enum's value is the index, so each width's table must list its loops in ExpandForm's
    // order.
    return {convert_loops().expand[std::size_t(form_of(plan))], plan};
}

RowOpPack row_op_pack(std::uint8_t table, std::uint8_t pattern) {
    const FixedBrush op = fix_brush(table, wide(pattern), ~0u);
    return {convert_loops().pack[std::size_t(form_of(op))], op};
}

} // namespace gdi::detail

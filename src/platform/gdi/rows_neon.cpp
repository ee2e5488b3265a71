// The conversions at the NEON width that every arm64 processor has: eight pixels as two
// registers.

#include "rows_convert.h"

#if defined(TB_ROWS_NEON)
#include <arm_neon.h>

namespace gdi::detail {
namespace {

struct NeonLanes {
    struct Pixels {
        uint32x4_t low = vdupq_n_u32(0);
        uint32x4_t high = vdupq_n_u32(0);

        friend Pixels operator&(Pixels a, Pixels b) {
            return {vandq_u32(a.low, b.low), vandq_u32(a.high, b.high)};
        }
        friend Pixels operator^(Pixels a, Pixels b) {
            return {veorq_u32(a.low, b.low), veorq_u32(a.high, b.high)};
        }
    };

    static Pixels splat(std::uint32_t word) {
        const uint32x4_t lanes = vdupq_n_u32(word);
        return {lanes, lanes};
    }
    static Pixels mask(std::uint8_t bits) { return load(lane_masks.lanes[bits]); }
    static Pixels load(const std::uint32_t* pixels) {
        return {vld1q_u32(pixels), vld1q_u32(pixels + 4)};
    }
    static void store(std::uint32_t* pixels, Pixels value) {
        vst1q_u32(pixels, value.low);
        vst1q_u32(pixels + 4, value.high);
    }
    // A bitwise select: the mask's lanes from value, the others as they were.
    static void store_where(std::uint32_t* pixels, Pixels mask, Pixels value) {
        const Pixels old = load(pixels);
        store(pixels, {vbslq_u32(mask.low, value.low, old.low),
                       vbslq_u32(mask.high, value.high, old.high)});
    }
    // Eight compares narrowed to a byte a pixel, each byte kept as its pixel's bit (the first
    // pixel the most significant) and the eight added: one byte of the row a turn.
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        const uint32x4_t wide_key = vdupq_n_u32(key);
        const uint8x8_t weights = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t* eight = pixels + 8 * k;
            const uint16x8_t equal =
                vcombine_u16(vmovn_u32(vceqq_u32(vld1q_u32(eight), wide_key)),
                             vmovn_u32(vceqq_u32(vld1q_u32(eight + 4), wide_key)));
            bits |= std::uint32_t(vaddv_u8(vand_u8(vmovn_u16(equal), weights))) << (8 * k);
        }
        return bits;
    }
};

} // namespace

constinit const ConvertLoops neon_convert_loops = convert_rows::loops<NeonLanes>();

} // namespace gdi::detail
#endif

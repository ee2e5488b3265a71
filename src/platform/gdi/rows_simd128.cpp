// The conversions at the width of WebAssembly's 128-bit vectors, for builds with them
// (-msimd128): eight pixels as two registers. The colour rows need nothing of their own there,
// since the compiler vectorises the portable ones; the compare and its packing to bits are
// where these pay, as SSE2's do.

#include "rows_convert.h"

#if defined(TB_ROWS_SIMD128)
#include <wasm_simd128.h>

namespace gdi::detail {
namespace {

struct Simd128Lanes {
    struct Pixels {
        v128_t low = wasm_i32x4_splat(0);
        v128_t high = wasm_i32x4_splat(0);

        friend Pixels operator&(Pixels a, Pixels b) {
            return {wasm_v128_and(a.low, b.low), wasm_v128_and(a.high, b.high)};
        }
        friend Pixels operator^(Pixels a, Pixels b) {
            return {wasm_v128_xor(a.low, b.low), wasm_v128_xor(a.high, b.high)};
        }
    };

    static Pixels splat(std::uint32_t word) {
        const v128_t lanes = wasm_i32x4_splat(int(word));
        return {lanes, lanes};
    }
    static Pixels mask(std::uint8_t bits) { return load(lane_masks.lanes[bits]); }
    static Pixels load(const std::uint32_t* pixels) {
        return {wasm_v128_load(pixels), wasm_v128_load(pixels + 4)};
    }
    static void store(std::uint32_t* pixels, Pixels value) {
        wasm_v128_store(pixels, value.low);
        wasm_v128_store(pixels + 4, value.high);
    }
    static void store_where(std::uint32_t* pixels, Pixels mask, Pixels value) {
        const Pixels old = load(pixels);
        store(pixels, {wasm_v128_bitselect(value.low, old.low, mask.low),
                       wasm_v128_bitselect(value.high, old.high, mask.high)});
    }
    // Sixteen pixels at a time: four compares, narrowed to a byte a pixel, one bitmask, whose
    // first pixel is its least significant bit.
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        const v128_t wide_key = wasm_i32x4_splat(int(key));
        const auto equal = [&](int i) {
            return wasm_i32x4_eq(wasm_v128_load(pixels + i), wide_key);
        };
        const auto sixteen = [&](int i) {
            const v128_t low = wasm_i16x8_narrow_i32x4(equal(i), equal(i + 4));
            const v128_t high = wasm_i16x8_narrow_i32x4(equal(i + 8), equal(i + 12));
            const auto bits = unsigned(wasm_i8x16_bitmask(wasm_i8x16_narrow_i16x8(low, high)));
            return std::uint32_t(bit_reversed.bytes[bits & 0xFF]) |
                   std::uint32_t(bit_reversed.bytes[bits >> 8]) << 8;
        };
        return sixteen(0) | sixteen(16) << 16;
    }
};

} // namespace

constinit const ConvertLoops simd128_convert_loops = convert_rows::loops<Simd128Lanes>();

} // namespace gdi::detail
#endif

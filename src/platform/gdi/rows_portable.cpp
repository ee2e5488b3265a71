// The conversions in plain C++ for any processor: eight pixels an array, which the compiler
// vectorises for the target where it can. Every build has them; where the target has no loops
// of its own (rows_sse2.cpp, rows_neon.cpp, ...) or the build asks for these alone, they are
// the ones in use.

#include "rows_convert.h"

namespace gdi::detail {
namespace {

struct PortableLanes {
    struct Pixels {
        std::uint32_t lane[8]{};

        friend Pixels operator&(const Pixels& a, const Pixels& b) {
            return each(a, b, [](std::uint32_t x, std::uint32_t y) { return x & y; });
        }
        friend Pixels operator^(const Pixels& a, const Pixels& b) {
            return each(a, b, [](std::uint32_t x, std::uint32_t y) { return x ^ y; });
        }

    private:
        template <class Op>
        [[gnu::always_inline]] static Pixels each(const Pixels& a, const Pixels& b, Op op) {
            Pixels result;
            for (int i = 0; i < 8; ++i)
                result.lane[i] = op(a.lane[i], b.lane[i]);
            return result;
        }
    };

    static Pixels splat(std::uint32_t word) {
        Pixels result;
        for (std::uint32_t& lane : result.lane)
            lane = word;
        return result;
    }
    static Pixels mask(std::uint8_t bits) { return load(lane_masks.lanes[bits]); }
    static Pixels load(const std::uint32_t* pixels) {
        Pixels result;
        std::memcpy(result.lane, pixels, sizeof result.lane);
        return result;
    }
    static void store(std::uint32_t* pixels, const Pixels& value) {
        std::memcpy(pixels, value.lane, sizeof value.lane);
    }
    static void store_where(std::uint32_t* pixels, const Pixels& mask, const Pixels& value) {
        for (int i = 0; i < 8; ++i)
            pixels[i] ^= mask.lane[i] & (pixels[i] ^ value.lane[i]);
    }
    static std::uint32_t key_bits(const std::uint32_t* pixels, std::uint32_t key) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 32; ++i)
            bits |= std::uint32_t(pixels[i] == key) << (i - (i & 7) + 7 - (i & 7));
        return bits;
    }
};

} // namespace

constinit const ConvertLoops portable_convert_loops = convert_rows::loops<PortableLanes>();

} // namespace gdi::detail

// The coverage loops clip once per glyph and then walk rows by pointer, so an off-by-one in
// the clipping writes outside the clip (or outside the bitmap). Each case places a small
// gradient block against a clip edge or far off the target and compares every pixel with a
// per-pixel reference that checks each position on its own.

#include "platform/gdi/font/coverage.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// 4 x 3 values covering none, the 1-bit threshold on both sides, and full coverage.
constexpr int block_width = 4;
constexpr int block_height = 3;
constexpr std::uint8_t block[block_height][block_width] = {
    {0, 64, 127, 128},
    {255, 200, 1, 254},
    {128, 255, 0, 127},
};

gdi::Coverage block_coverage() {
    return {&block[0][0], block_width, block_width, block_height};
}

struct Placement {
    const char* name;
    std::int64_t x;
    std::int64_t y;
    RECT clip;
};

const Placement placements[] = {
    {"inside", 3, 2, {0, 0, 10, 8}},
    {"across a byte of a 1-bit row", 6, 1, {0, 0, 10, 8}},
    {"over the left and top target edges", -2, -1, {0, 0, 10, 8}},
    {"over the right and bottom target edges", 8, 6, {0, 0, 10, 8}},
    {"cut by every clip edge", 2, 2, {3, 3, 5, 4}},
    {"clip edges are exclusive", 5, 4, {1, 1, 5, 4}},
    {"far left and above", INT64_C(-5000000000), INT_MIN, {0, 0, 10, 8}},
    {"far right and below", INT_MAX, INT64_C(5000000000), {0, 0, 10, 8}},
    {"empty clip", 3, 2, {4, 4, 4, 7}},
};

// The coverage value landing on target pixel (x, y), or -1 when the pixel must not change.
int expected_coverage(const Placement& p, int x, int y) {
    bool in_clip = x >= p.clip.left && x < p.clip.right && y >= p.clip.top && y < p.clip.bottom;
    std::int64_t bx = x - p.x;
    std::int64_t by = y - p.y;
    if (!in_clip || bx < 0 || by < 0 || bx >= block_width || by >= block_height)
        return -1;
    return block[by][bx];
}

std::uint32_t reference_blend(std::uint32_t destination, std::uint32_t source, int alpha) {
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        double d = (destination >> shift) & 0xFF;
        double s = (source >> shift) & 0xFF;
        result |= std::uint32_t(std::lround(d + (s - d) * alpha / 255.0)) << shift;
    }
    return result;
}

TEST(FontBlit, ColourTargetsBlendOnlyInsideTheClip) {
    constexpr int width = 10;
    constexpr int height = 8;
    constexpr std::uint32_t background = 0x00F0E0D0;
    constexpr std::uint32_t ink = 0x00102030;
    for (const auto& p : placements) {
        std::vector<std::uint32_t> pixels(width * height, background);
        gdi::PixelView view{reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4,
                            gdi::PixelFormat::Rgb32, width, height};
        gdi::blit_coverage(view, p.clip, p.x, p.y, block_coverage(), ink);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int alpha = expected_coverage(p, x, y);
                auto expected = alpha < 0 ? background : reference_blend(background, ink, alpha);
                ASSERT_EQ(pixels[y * width + x], expected) << p.name << " at " << x << "," << y;
            }
        }
    }
}

// A pitch of 3 bytes for 10 pixels leaves padding bits in the second byte and a whole spare
// byte, all of which must stay untouched.
TEST(FontBlit, OneBitTargetsTakeThePixelBitWhereAtLeastHalfCovered) {
    constexpr int width = 10;
    constexpr int height = 8;
    constexpr int pitch = 3;
    for (std::uint8_t bit : {0, 1}) {
        std::uint8_t background = bit ? 0x00 : 0xFF;
        for (const auto& p : placements) {
            std::vector<std::uint8_t> bytes(pitch * height, background);
            gdi::PixelView view{bytes.data(), pitch, gdi::PixelFormat::Mono1, width, height};
            gdi::blit_coverage(view, p.clip, p.x, p.y, block_coverage(), bit);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < pitch * 8; ++x) {
                    int coverage = x < width ? expected_coverage(p, x, y) : -1;
                    int expected = coverage >= 128 ? bit : (background ? 1 : 0);
                    int actual = (bytes[y * pitch + x / 8] >> (7 - x % 8)) & 1;
                    ASSERT_EQ(actual, expected)
                        << p.name << " bit " << int(bit) << " at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace

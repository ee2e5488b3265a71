// StretchBlt: at 1:1 it is BitBlt exactly; otherwise each destination pixel takes the source
// pixel nearest its centre, through the same conversions and raster operations.

#include "gdi_test.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

class StretchTest : public GdiTest {};

// Two routes to the same pixels: StretchBlt at 1:1 and BitBlt, from random placements.
TEST_F(StretchTest, OneToOneIsExactlyBitBlt) {
    std::mt19937 random(9);
    for (int round = 0; round < 200; ++round) {
        const PixelFormat src_format = round % 2 ? Rgb32 : Mono1;
        const PixelFormat dst_format = round % 4 < 2 ? Rgb32 : Mono1;
        Surface src(13, 7, src_format);
        Surface by_bitblt(11, 6, dst_format);
        Surface by_stretch(11, 6, dst_format);
        src.randomize(random);
        by_bitblt.randomize(random);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 11; ++x)
                by_stretch.set(x, y, by_bitblt.at(x, y));
        SetBkColor(src.dc(), pixel_of(src.at(0, 0)));
        const int x = int(random() % 16) - 4;
        const int y = int(random() % 10) - 3;
        const int w = int(random() % 16);
        const int h = int(random() % 9);
        const int sx = int(random() % 16) - 4;
        const int sy = int(random() % 10) - 3;
        const DWORD rop = DWORD(random() % 256) << 16;
        ASSERT_TRUE(BitBlt(by_bitblt.dc(), x, y, w, h, src.dc(), sx, sy, rop));
        ASSERT_TRUE(StretchBlt(by_stretch.dc(), x, y, w, h, src.dc(), sx, sy, w, h, rop));
        ASSERT_EQ(by_stretch.snapshot(), by_bitblt.snapshot()) << "round " << round;
    }
}

// Nearest neighbour by centres: destination pixel i of n reads source pixel
// floor((i + 1/2) × m / n) of m. Enlarging 3 to 7, the centres fall at 0.21, 0.64, 1.07, 1.5,
// 1.93, 2.36 and 2.79 source pixels; shrinking 5 to 2, at 1.25 and 3.75.
TEST_F(StretchTest, EachPixelTakesTheSourcePixelNearestItsCentre) {
    struct Case {
        const char* name;
        int src_width;
        int dst_width;
        std::vector<int> sources;
    };
    const Case cases[] = {
        {"3 to 7", 3, 7, {0, 0, 1, 1, 1, 2, 2}},
        {"2 to 4", 2, 4, {0, 0, 1, 1}},
        {"5 to 2", 5, 2, {1, 3}},
        {"4 to 3", 4, 3, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        Surface src(c.src_width, c.src_width, Rgb32);
        Surface dst(c.dst_width, c.dst_width, Rgb32);
        for (int y = 0; y < c.src_width; ++y)
            for (int x = 0; x < c.src_width; ++x)
                src.set(x, y, std::uint32_t(x << 8 | y));
        ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, c.dst_width, c.dst_width, src.dc(), 0, 0,
                               c.src_width, c.src_width, SRCCOPY));
        for (int y = 0; y < c.dst_width; ++y)
            for (int x = 0; x < c.dst_width; ++x)
                EXPECT_EQ(dst.at(x, y),
                          std::uint32_t(c.sources[std::size_t(x)] << 8 | c.sources[std::size_t(y)]))
                    << c.name << " at " << x << ", " << y;
    }
}

// Enlarged twice, with the conversions: a 1-bit source onto colour takes the destination's
// text and background colours, and a colour source onto 1-bit compares with the source's key.
TEST_F(StretchTest, ConversionsApplyToStretchedPixels) {
    Surface mono(2, 1, Mono1);
    mono.set(1, 0, 1);
    Surface colour(4, 2, Rgb32);
    SetTextColor(colour.dc(), RGB(10, 20, 30));
    SetBkColor(colour.dc(), RGB(40, 50, 60));
    ASSERT_TRUE(StretchBlt(colour.dc(), 0, 0, 4, 2, mono.dc(), 0, 0, 2, 1, SRCCOPY));
    const std::uint32_t text = pixel_of(RGB(10, 20, 30));
    const std::uint32_t bk = pixel_of(RGB(40, 50, 60));
    EXPECT_EQ(colour.snapshot(),
              (std::vector<std::uint32_t>{text, text, bk, bk, text, text, bk, bk}));

    Surface back(8, 1, Mono1);
    SetBkColor(colour.dc(), RGB(40, 50, 60)); // the key: the background colour's pixels give 1
    ASSERT_TRUE(StretchBlt(back.dc(), 0, 0, 8, 1, colour.dc(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(back.snapshot(), (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 1, 1, 1}));
}

// Only destination pixels whose nearest source pixel lies inside the source change.
TEST_F(StretchTest, PixelsWhoseSourceIsOutsideAreLeftAlone) {
    Surface src(2, 2, Rgb32);
    src.fill(0xFFFFFF);
    Surface dst(8, 8, Rgb32);
    // The source rectangle from -1: its first of 4 pixels is outside, so destination columns
    // 0 and 1 (of 8, at twice the size) read outside and stay.
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), -1, -1, 4, 4, SRCCOPY));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.at(x, y), (x >= 2 && x < 6 && y >= 2 && y < 6) ? 0xFFFFFFu : 0u)
                << x << ", " << y;
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, -8, 8, src.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 2, 0, -2, 2, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 0, 2, SRCCOPY)) << "no source";
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 1 << 30, 8, src.dc(), 0, 0, 2, 2, SRCCOPY))
        << "too long to stretch";
}

} // namespace
} // namespace gdi::test

// Antialiased ellipses draw the radio-button marks: round, symmetric, solid inside, blended
// only at the edge, and clipped like everything else.

#include "gdi_test.h"

#include <cmath>
#include <numbers>

namespace gdi::test {
namespace {

using enum PixelFormat;

class EllipseTest : public GdiTest {};

// How much of the way from white to black a pixel went: its coverage, from the green channel.
double darkness(std::uint32_t pixel) {
    return (255 - ((pixel >> 8) & 0xFF)) / 255.0;
}

// A 21-pixel circle drawn black on white: its coverage adds up to its area, πr², within the
// rounding of 8-bit channels; it is symmetric both ways; its middle is solid and its corners
// untouched; and it has edge pixels strictly between.
TEST_F(EllipseTest, AFilledCircleCoversItsAreaSymmetrically) {
    constexpr int size = 21;
    Surface surface(size, size, Rgb32);
    surface.fill(0xFFFFFF);
    ASSERT_TRUE(fill_ellipse(surface.dc(), RECT{0, 0, size, size}, RGB(0, 0, 0)));
    double area = 0;
    int partial = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = surface.at(x, y);
            area += darkness(pixel);
            partial += pixel != 0 && pixel != 0xFFFFFF;
            EXPECT_EQ(pixel, surface.at(size - 1 - x, y)) << x << ", " << y;
            EXPECT_EQ(pixel, surface.at(x, size - 1 - y)) << x << ", " << y;
            EXPECT_EQ(pixel, surface.at(y, x)) << x << ", " << y;
        }
    }
    EXPECT_NEAR(area, std::numbers::pi * 10.5 * 10.5, 0.5);
    EXPECT_GT(partial, 20);
    EXPECT_EQ(surface.at(10, 10), 0u);
    EXPECT_GT(darkness(surface.at(10, 0)), 0.99) << "the middle of the top row is inside";
    EXPECT_EQ(surface.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(surface.at(1, 1), 0xFFFFFFu);
}

TEST_F(EllipseTest, AStrokeLeavesTheInsideAlone) {
    constexpr int size = 15;
    Surface surface(size, size, Rgb32);
    surface.fill(0xFFFFFF);
    ASSERT_TRUE(stroke_ellipse(surface.dc(), RECT{0, 0, size, size}, RGB(0, 0, 0), 1.5f));
    EXPECT_EQ(surface.at(7, 7), 0xFFFFFFu);
    EXPECT_EQ(surface.at(4, 7), 0xFFFFFFu);
    EXPECT_GT(darkness(surface.at(0, 7)), 0.9) << "on the stroke";
    double area = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            area += darkness(surface.at(x, y));
    EXPECT_NEAR(area, std::numbers::pi * (7.5 * 7.5 - 6.0 * 6.0), 0.5);
    EXPECT_FALSE(stroke_ellipse(surface.dc(), RECT{0, 0, size, size}, RGB(0, 0, 0), 0.0f));
}

TEST_F(EllipseTest, ClippedAndTranslatedLikeEveryCall) {
    Surface surface(12, 12, Rgb32);
    surface.fill(0xFFFFFF);
    SetViewportOrgEx(surface.dc(), 2, 2, nullptr);
    IntersectClipRect(surface.dc(), 0, 0, 4, 8);
    ASSERT_TRUE(fill_ellipse(surface.dc(), RECT{0, 0, 8, 8}, RGB(255, 0, 0)));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (x < 2 || x >= 6 || y < 2 || y >= 10) {
                EXPECT_EQ(surface.at(x, y), 0xFFFFFFu) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(surface.at(5, 6), 0xFF0000u);
}

// A mark of one size painted again, elsewhere, partly clipped and between fills and strokes of
// other widths, gives the same pixels each time: the pixels depend only on the ellipse's size,
// the line width and whether it is filled.
TEST_F(EllipseTest, RepaintsOfOneSizeMatchWhereverAndAmongOthers) {
    constexpr int size = 13;
    const auto draw = [](Surface& surface, int left, int top, float line_width) {
        const RECT rect{left, top, left + size, top + size};
        ASSERT_TRUE(line_width > 0 ? stroke_ellipse(surface.dc(), rect, RGB(0, 0, 0), line_width)
                                   : fill_ellipse(surface.dc(), rect, RGB(0, 0, 0)));
    };
    constexpr int side = size + 8;
    Surface stroke(side, side, Rgb32);
    stroke.fill(0xFFFFFF);
    draw(stroke, 0, 0, 1.5f);
    Surface fill(side, side, Rgb32);
    fill.fill(0xFFFFFF);
    draw(fill, 0, 0, 0.0f);
    Surface thin(side, side, Rgb32);
    thin.fill(0xFFFFFF);
    draw(thin, 0, 0, 1.0f);
    EXPECT_NE(stroke.at(size / 2, 3), fill.at(size / 2, 3));
    EXPECT_NE(stroke.at(1, size / 2), thin.at(1, size / 2));
    for (const float line_width : {1.5f, 0.0f, 1.0f}) {
        const Surface& expected = line_width == 1.5f ? stroke : line_width > 0 ? thin : fill;
        Surface moved(side, side, Rgb32);
        moved.fill(0xFFFFFF);
        IntersectClipRect(moved.dc(), 0, 0, 3 + size / 2, side);
        draw(moved, 3, 5, line_width);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool shown = x < 3 + size / 2 && x >= 3 && y >= 5 && y < 5 + size;
                EXPECT_EQ(moved.at(x, y), shown ? expected.at(x - 3, y - 5) : 0xFFFFFFu)
                    << line_width << ": " << x << ", " << y;
            }
        }
    }
}

// Repaints remember their blends; another colour or another background must not get them.
TEST_F(EllipseTest, ARepaintInAnotherColourOrOnAnotherBackgroundBlendsAnew) {
    constexpr int size = 13;
    const auto draw = [](std::uint32_t background, COLORREF colour) {
        Surface surface(size, size, Rgb32);
        surface.fill(background);
        EXPECT_TRUE(fill_ellipse(surface.dc(), RECT{0, 0, size, size}, colour));
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels.push_back(surface.at(x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> black_on_white = draw(0xFFFFFF, RGB(0, 0, 0));
    const std::size_t edge = size / 2; // the top row's middle pixel, partly covered
    ASSERT_NE(black_on_white[edge], 0xFFFFFFu);
    ASSERT_NE(black_on_white[edge], 0u);

    const std::uint32_t red = draw(0xFFFFFF, RGB(255, 0, 0))[edge];
    EXPECT_EQ(red >> 16, 0xFFu) << "red over white keeps its red";
    EXPECT_EQ(red & 0xFF, black_on_white[edge] & 0xFF);
    const std::uint32_t on_grey = draw(0x808080, RGB(0, 0, 0))[edge];
    EXPECT_LT(on_grey & 0xFF, black_on_white[edge] & 0xFF);
    EXPECT_EQ(draw(0xFFFFFF, RGB(0, 0, 0)), black_on_white);
}

// On a 1-bit bitmap a pixel takes the colour's bit when at least half covered.
TEST_F(EllipseTest, OneBitPixelsTakeTheColourWhenHalfCovered) {
    constexpr int size = 16;
    Surface surface(size, size, Mono1);
    surface.fill(1);
    ASSERT_TRUE(fill_ellipse(surface.dc(), RECT{0, 0, size, size}, RGB(0, 0, 0)));
    int black = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            black += surface.at(x, y) == 0;
    EXPECT_NEAR(black, std::numbers::pi * 64, 8);
    EXPECT_EQ(surface.at(8, 8), 0u);
    EXPECT_EQ(surface.at(0, 0), 1u);
}

} // namespace
} // namespace gdi::test

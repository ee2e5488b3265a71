// The text calls on top of the font engine: an opaque background fills the text's extent
// with the background colour, glyphs are drawn in the text colour, and everything is
// translated and clipped like every other drawing call.

#include "gdi_test.h"

#include <cstring>

namespace gdi::test {
namespace {

using enum PixelFormat;

// Every test here needs real glyphs, so the fixture asks for text metrics first and skips the test
// when there are none. A skip raised in SetUp keeps the test body from running at all.
class TextTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        // One pixel is enough, since only the surface's device context is used and nothing is
        // drawn.
        Surface probe(1, 1, Rgb32);
        TEXTMETRIC metrics{};
        if (!GetTextMetrics(probe.dc(), &metrics))
            GTEST_SKIP() << "no font installed";
    }
};

// Builds a request in which every field but height, weight and face is zero. A negative height
// asks for the character height without internal leading, a positive one for the whole cell.
LOGFONT arial(LONG height, LONG weight) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

TEST_F(TextTest, OpaqueTextFillsItsExtentAndDrawsInTheTextColour) {
    Surface surface(120, 40, Rgb32);
    surface.fill(0xFFFFFF);
    const HDC dc = surface.dc();
    SIZE extent{};
    // A length of -1 means the string ends at its null. The extent is measured before the origin
    // moves, which changes where the text lands but not its size.
    ASSERT_TRUE(GetTextExtentPoint32(dc, "Hello", -1, &extent));
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(extent.cy, metrics.tmHeight);
    EXPECT_GT(extent.cx, 0);
    // The origin (3, 1) moves the text's logical position (2, 4) to the pixel (5, 5), which is
    // where the extent check below starts.
    SetViewportOrgEx(dc, 3, 1, nullptr);
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextColor(dc, RGB(255, 0, 0));
    ASSERT_TRUE(TextOut(dc, 2, 4, "Hello", 5));
    int text_pixels = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const std::uint32_t pixel = surface.at(x, y);
            // The extent is half open: with a width of 30 the columns 5 to 34 belong to it and
            // column 35 must still be white.
            const bool in_extent = x >= 5 && x < 5 + extent.cx && y >= 5 && y < 5 + extent.cy;
            if (!in_extent) {
                EXPECT_EQ(pixel, 0xFFFFFFu) << x << ", " << y;
                continue;
            }
            // Background blue, blended towards red where glyphs cover: no green, no white.
            EXPECT_EQ(pixel & 0x00FF00, 0u) << x << ", " << y;
            // Pixels are read as 0xRRGGBB. A linear blend from blue to red takes from one channel
            // what it gives the other, as in 0x4000BF, where 64 + 191 = 255.
            EXPECT_EQ((pixel & 0xFF) + (pixel >> 16), 255u) << x << ", " << y;
            // Counts only fully covered pixels, so the check at the end proves that the text
            // colour arrives undiluted somewhere.
            text_pixels += pixel == 0xFF0000;
        }
    }
    EXPECT_GT(text_pixels, 10);
}

TEST_F(TextTest, TransparentTextLeavesTheBackgroundAndRespectsTheClip) {
    Surface surface(100, 30, Rgb32);
    surface.fill(0xFFFFFF);
    const HDC dc = surface.dc();
    SetBkMode(dc, TRANSPARENT);
    // The right edge is exclusive, so columns 0 to 11 may change and column 12 may not. "MMMM" is
    // there to run past that edge.
    IntersectClipRect(dc, 0, 0, 12, 30);
    ASSERT_TRUE(TextOut(dc, 0, 0, "MMMM", -1));
    int dark = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const std::uint32_t pixel = surface.at(x, y);
            if (x >= 12) {
                EXPECT_EQ(pixel, 0xFFFFFFu) << "outside the clip at " << x << ", " << y;
            }
            // Black text blended into white gives greys, whose red and green are equal. A
            // background fill in another colour would show up here.
            EXPECT_TRUE(pixel == 0xFFFFFF || (pixel >> 16) == ((pixel >> 8) & 0xFF))
                << "grey or white at " << x << ", " << y;
            dark += (pixel & 0xFF) < 128;
        }
    }
    EXPECT_GT(dark, 5) << "the glyphs inside the clip";
    // No characters is a success even with a null pointer, as nothing is read. A null pointer with
    // a length fails, and so does a negative length other than -1.
    EXPECT_TRUE(TextOut(dc, 0, 0, "", 0));
    EXPECT_TRUE(TextOut(dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(dc, 0, 0, "a", -2));
}

TEST_F(TextTest, OneBitTargetsGetTheNearerOfBlackAndWhite) {
    Surface surface(60, 24, Mono1);
    // Starting from 0 means that any 1 found inside the extent was put there by the opaque
    // background.
    surface.fill(0);
    SetBkColor(surface.dc(), RGB(250, 250, 250)); // white
    SetTextColor(surface.dc(), RGB(20, 20, 20));  // black
    ASSERT_TRUE(TextOut(surface.dc(), 0, 0, "H", 1));
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32(surface.dc(), "H", 1, &extent));
    int white = 0;
    int black = 0;
    for (int y = 0; y < extent.cy; ++y)
        for (int x = 0; x < extent.cx; ++x)
            (surface.at(x, y) ? white : black) += 1;
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 5);
    // Two columns past the extent the initial 0 must remain; a background fill that ran too wide
    // would have turned it to 1.
    EXPECT_EQ(surface.at(extent.cx + 2, 2), 0u) << "outside the extent";
}

TEST_F(TextTest, FontsAreObjectsLikeAnyOther) {
    const LOGFONT request = arial(-19, FW_BOLD);
    const HFONT font = CreateFontIndirect(&request);
    ASSERT_NE(font, nullptr);
    LOGFONT back{};
    EXPECT_EQ(GetObject(font, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lfHeight, -19);
    EXPECT_STREQ(back.lfFaceName, "Arial");

    Surface surface(10, 10, Rgb32);
    TEXTMETRIC before{};
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &before));
    // SelectObject returns the object it replaces, which for a fresh device context is the stock
    // system font.
    EXPECT_EQ(SelectObject(surface.dc(), font), GetStockObject(SYSTEM_FONT));
    TEXTMETRIC after{};
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &after));
    EXPECT_EQ(after.tmWeight, FW_BOLD);
    // Ascent plus descent is the cell height; without the internal leading it is the character
    // height, which the request gave as -19.
    EXPECT_EQ(after.tmAscent + after.tmDescent - after.tmInternalLeading, 19);
    // A refused deletion must leave the handle usable, which the next line shows by getting the
    // same font back. Only then can it be deleted, and after that the handle selects nothing.
    EXPECT_FALSE(DeleteObject(font)) << "selected";
    EXPECT_EQ(SelectObject(surface.dc(), GetStockObject(SYSTEM_FONT)), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(SelectObject(surface.dc(), font), nullptr) << "stale";
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
}

TEST_F(TextTest, AnInjectedFontFailureLeavesNoFont) {
    const LOGFONT request = arial(-12, FW_NORMAL);
    // The failure is used up by the next font creation: the first call returns null and the
    // second, with the same request, succeeds.
    fail_allocation(Resource::Font);
    EXPECT_EQ(CreateFontIndirect(&request), nullptr);
    const HFONT font = CreateFontIndirect(&request);
    EXPECT_NE(font, nullptr);
    EXPECT_TRUE(DeleteObject(font));
}

} // namespace
} // namespace gdi::test

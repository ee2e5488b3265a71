// The conversions between colour and 1-bit surfaces are what make the mask: a colour pixel
// equal to the source's background colour becomes 1, and a 1-bit pixel becomes the
// destination's text colour (0) or background colour (1).

#include "gdi_test.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

class ConversionTest : public GdiTest {};

TEST_F(ConversionTest, ColourToOneBitGivesOneForTheSourceBackgroundColour) {
    constexpr COLORREF teal = RGB(0, 128, 128);
    struct Case {
        const char* name;
        std::uint32_t pixel;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"the key", pixel_of(teal), 1},
        {"the key with one more blue", pixel_of(teal) + 1, 0},
        {"the key with one more red", pixel_of(teal) + 0x010000, 0},
        {"black", 0x000000, 0},
        {"white", 0xFFFFFF, 0},
    };
    Surface src(std::size(cases), 1, Rgb32);
    Surface dst(std::size(cases), 1, Mono1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        src.set(int(i), 0, cases[i].pixel);
    SetBkColor(src.dc(), teal);
    SetBkColor(dst.dc(), RGB(0, 0, 0)); // the destination's colours play no part
    SetTextColor(dst.dc(), teal);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, src.width(), 1, src.dc(), 0, 0, SRCCOPY));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(dst.at(int(i), 0), cases[i].expected) << cases[i].name;
}

TEST_F(ConversionTest, OneBitToColourGivesTheDestinationTextAndBackgroundColours) {
    constexpr COLORREF text = RGB(200, 10, 30);
    constexpr COLORREF bk = RGB(1, 2, 3);
    struct Case {
        const char* name;
        DWORD rop;
        std::uint32_t destination;
        std::uint32_t for_zero;
        std::uint32_t for_one;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, 0x123456, pixel_of(text), pixel_of(bk)},
        {"SRCAND onto white", SRCAND, 0xFFFFFF, pixel_of(text), pixel_of(bk)},
        {"SRCAND", SRCAND, 0x0F0F0F, pixel_of(text) & 0x0F0F0F, pixel_of(bk) & 0x0F0F0F},
        {"SRCPAINT onto black", SRCPAINT, 0x000000, pixel_of(text), pixel_of(bk)},
    };
    for (const Case& c : cases) {
        Surface src(2, 1, Mono1);
        Surface dst(2, 1, Rgb32);
        src.set(0, 0, 0);
        src.set(1, 0, 1);
        dst.fill(c.destination);
        SetTextColor(src.dc(), RGB(9, 9, 9)); // the source's colours play no part
        SetBkColor(src.dc(), RGB(9, 9, 9));
        SetTextColor(dst.dc(), text);
        SetBkColor(dst.dc(), bk);
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dst.at(0, 0), c.for_zero) << c.name << ": a 0 bit";
        EXPECT_EQ(dst.at(1, 0), c.for_one) << c.name << ": a 1 bit";
    }
}

// The program's whole lesson: a mask from the key colour, the hole cut into the background
// with SRCAND, the figure's own background blackened with DSPDxax and a black brush, and the
// figure poured in with SRCPAINT. Where the picture has the key colour the background must
// show; everywhere else the picture. The text colour is black, as on the program's surfaces.
// Pictures of 23 pixels have rows of partial bytes; of 192, the program's, whole rows of
// whole words of equal bytes.
void draw_transparently(int size) {
    constexpr COLORREF key = RGB(0, 128, 128);
    std::mt19937 random(3);
    Surface picture(size, size, Rgb32);
    Surface background(size, size, Rgb32);
    Surface mask(size, size, Mono1);
    picture.fill(pixel_of(key));
    for (int y = size / 6; y < size * 5 / 6; ++y)
        for (int x = size / 4; x < size / 4 + y; ++x)
            picture.set(x % size, y, random() & 0xFFFFFF); // the figure, a slanted shape
    background.randomize(random);
    const std::vector<std::uint32_t> figure = picture.snapshot();
    const std::vector<std::uint32_t> scene = background.snapshot();

    SetBkColor(picture.dc(), key);
    ASSERT_TRUE(BitBlt(mask.dc(), 0, 0, size, size, picture.dc(), 0, 0, SRCCOPY));
    SetBkColor(background.dc(), RGB(255, 255, 255));
    ASSERT_TRUE(BitBlt(background.dc(), 0, 0, size, size, mask.dc(), 0, 0, SRCAND));
    SetBkColor(picture.dc(), RGB(255, 255, 255));
    {
        SelectedBrush black(picture.dc(), RGB(0, 0, 0));
        ASSERT_TRUE(BitBlt(picture.dc(), 0, 0, size, size, mask.dc(), 0, 0, DSPDxax));
    }
    ASSERT_TRUE(BitBlt(background.dc(), 0, 0, size, size, picture.dc(), 0, 0, SRCPAINT));

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t original = figure[std::size_t(y * size + x)];
            const bool keyed = original == pixel_of(key);
            ASSERT_EQ(mask.at(x, y), keyed ? 1u : 0u) << "mask at " << x << ", " << y;
            ASSERT_EQ(background.at(x, y), keyed ? scene[std::size_t(y * size + x)] : original)
                << "composite at " << x << ", " << y;
        }
    }
}

TEST_F(ConversionTest, MaskAndRasterOperationsDrawTheFigureTransparently) {
    for (const detail::VectorWidth vector_width : vector_widths()) {
        const ForcedWidth forced(vector_width);
        for (const int size : {23, 192}) {
            SCOPED_TRACE(std::string(name_of(vector_width)) + ", size " + std::to_string(size));
            ASSERT_NO_FATAL_FAILURE(draw_transparently(size));
        }
    }
}

} // namespace
} // namespace gdi::test

// Device-independent bits are how pictures come in and go out: rows padded to four bytes,
// bottom-up for a positive height and top-down for a negative one, and pixel (0, 0) of the
// bitmap is its top-left pixel either way.

#include "gdi_test.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

// Sends pixel bytes into a bitmap with SetDIBits, reads them back with GetDIBits, and compares
// both the bitmap's pixels and the returned bytes. A Surface holds the bitmap, info_for builds the
// header that describes the bytes, and dib24 makes random rows. The same header usually serves
// both directions, so a round trip must return what went in, apart from bytes that carry no
// colour. The last tests cover refused requests and the call that only asks for a description.
class DibTest : public GdiTest {};

// The braces zero every field not set here, biSizeImage included. A negative height passes
// straight through, which is how a caller asks for top-down rows.
BITMAPINFO info_for(int width, int height, WORD bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// 5 × 3 pixels of 24 bits: 15 bytes a row, padded to 16. Each pixel's bytes are B, G, R.
std::vector<std::uint8_t> dib24(int width, int height, std::mt19937& random) {
    // Adding 3 before the integer division rounds up to whole groups of four: for width 5, 15 + 3
    // = 18, 18 / 4 = 4, and 4 * 4 = 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    // The padding stays zero because the loops below fill only the first width * 3 bytes of each
    // row. The round-trip test compares whole rows and relies on that.
    std::vector<std::uint8_t> bits(stride * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (std::size_t i = 0; i < std::size_t(width) * 3; ++i)
            bits[std::size_t(y) * stride + i] = std::uint8_t(random());
    return bits;
}

TEST_F(DibTest, TwentyFourBitRoundTripsInBothRowOrders) {
    constexpr int width = 5;
    constexpr int height = 3;
    constexpr std::size_t stride = 16;
    // The fixed seed repeats the same bytes on every run. The generator lives outside the loop, so
    // the two row orders get different pictures.
    std::mt19937 random(8);
    for (const int sign : {1, -1}) {
        Surface surface(width, height, Rgb32);
        const std::vector<std::uint8_t> bits = dib24(width, height, random);
        BITMAPINFO info = info_for(width, sign * height, 24);
        ASSERT_EQ(
            SetDIBits(nullptr, surface.bitmap(), 0, height, bits.data(), &info, DIB_RGB_COLORS),
            height);
        // The first pixel of the DIB's top row, which is its last row when bottom-up.
        const std::size_t top = sign > 0 ? (height - 1) * stride : 0;
        // RGB takes red first while the bytes are stored blue first, hence the offsets 2, 1, 0.
        // Bottom-up, top is 2 * 16 = 32; top-down it is 0.
        EXPECT_EQ(GetPixel(surface.dc(), 0, 0), RGB(bits[top + 2], bits[top + 1], bits[top]))
            << "sign " << sign;
        // The filler differs from the zero padding in bits, so a padding byte that GetDIBits left
        // unwritten would fail the comparison.
        std::vector<std::uint8_t> out(bits.size(), 0xEE);
        ASSERT_EQ(
            GetDIBits(nullptr, surface.bitmap(), 0, height, out.data(), &info, DIB_RGB_COLORS),
            height);
        EXPECT_EQ(out, bits) << "sign " << sign << ", padding included";
        // Read back in the other order, the rows come reversed.
        BITMAPINFO flipped = info_for(width, -sign * height, 24);
        ASSERT_EQ(
            GetDIBits(nullptr, surface.bitmap(), 0, height, out.data(), &flipped, DIB_RGB_COLORS),
            height);
        // Row 0 must equal source row 2, row 1 itself, and row 2 source row 0.
        for (int row = 0; row < height; ++row)
            EXPECT_TRUE(std::equal(out.begin() + row * stride, out.begin() + (row + 1) * stride,
                                   bits.begin() + (height - 1 - row) * stride))
                << "row " << row;
    }
}

TEST_F(DibTest, ThirtyTwoBitDataIgnoresTheSpareByte) {
    Surface surface(2, 1, Rgb32);
    // Four bytes a pixel, blue first, so 0x56, 0x34, 0x12 is 0x123456. The spare bytes are nonzero
    // to show that they reach neither the pixel nor the bytes read back.
    const std::uint8_t bits[] = {0x56, 0x34, 0x12, 0xFF, 0xEF, 0xCD, 0xAB, 0x7F};
    BITMAPINFO info = info_for(2, 1, 32);
    ASSERT_EQ(SetDIBits(nullptr, surface.bitmap(), 0, 1, bits, &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(surface.at(0, 0), 0x123456u);
    EXPECT_EQ(surface.at(1, 0), 0xABCDEFu);
    std::uint8_t out[8] = {};
    ASSERT_EQ(GetDIBits(nullptr, surface.bitmap(), 0, 1, out, &info, DIB_RGB_COLORS), 1);
    const std::uint8_t expected[] = {0x56, 0x34, 0x12, 0, 0xEF, 0xCD, 0xAB, 0};
    EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(expected)));
}

// 1-bit data goes through its colour table: onto colour bitmaps as the table's colours, onto
// 1-bit bitmaps as the nearer of black and white; out, the table is black and white.
TEST_F(DibTest, OneBitDataUsesItsColourTable) {
    // The highest bit is the leftmost pixel. The first four bytes are the bottom row, 1 0 1, and
    // the next four the top row, 0 1 0.
    const std::uint8_t bits[] = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}; // 3 × 2, bottom-up
    for (const PixelFormat format : {Rgb32, Mono1}) {
        Surface surface(3, 2, format);
        // Built afresh for each format, because GetDIBits below overwrites the colour table.
        BITMAPINFO info = info_for(3, 2, 1);
        info.bmiColors[0] = {0x30, 0x20, 0x10, 0};    // RGB(0x10, 0x20, 0x30): dark
        info.bmiColors[1] = {0xF0, 0xE0, 0xD0, 0x99}; // light
        ASSERT_EQ(SetDIBits(nullptr, surface.bitmap(), 0, 2, bits, &info, DIB_RGB_COLORS), 2);
        const std::uint32_t dark = format == Rgb32 ? 0x102030 : 0;
        const std::uint32_t light = format == Rgb32 ? 0xD0E0F0 : 1;
        // Top row first, as the snapshot lists it: 0 1 0 gives dark, light, dark, then 1 0 1 gives
        // light, dark, light.
        const std::array<std::uint32_t, 6> expected = {dark, light, dark, light, dark, light};
        EXPECT_EQ(surface.snapshot(), std::vector(expected.begin(), expected.end()))
            << name_of(format);
        std::uint8_t out[8];
        std::fill(std::begin(out), std::end(out), 0xEE);
        ASSERT_EQ(GetDIBits(nullptr, surface.bitmap(), 0, 2, out, &info, DIB_RGB_COLORS), 2);
        // The same bytes as went in: the five unused bits of each row's first byte and its three
        // padding bytes must come out zero, not 0xEE.
        const std::uint8_t back[] = {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0};
        EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(back)))
            << name_of(format);
        EXPECT_EQ(info.bmiColors[0].rgbRed, 0);
        EXPECT_EQ(info.bmiColors[1].rgbRed, 255);
    }
}

TEST_F(DibTest, UnsupportedRequestsFailAndChangeNothing) {
    Surface surface(4, 2, Rgb32);
    // Larger than any picture described below; the largest, 4 × 3 at 24 bits, needs 3 * 12 = 36
    // bytes. The one buffer is both source and destination.
    std::vector<std::uint8_t> bits(64, 0xAB);
    struct Case {
        const char* name;
        BITMAPINFO info;
        UINT start;
        UINT lines;
        UINT usage;
    };
    BITMAPINFO wrong_size = info_for(4, 2, 24);
    wrong_size.bmiHeader.biSize = 12;
    BITMAPINFO compressed = info_for(4, 2, 24);
    compressed.bmiHeader.biCompression = 1;
    // Each case departs in one respect from a 4 × 2, 24-bit, whole-picture request, so a refusal
    // points to that respect.
    const Case cases[] = {
        {"wrong header size", wrong_size, 0, 2, DIB_RGB_COLORS},
        {"compressed", compressed, 0, 2, DIB_RGB_COLORS},
        {"16 bits", info_for(4, 2, 16), 0, 2, DIB_RGB_COLORS},
        {"other width", info_for(5, 2, 24), 0, 2, DIB_RGB_COLORS},
        {"other height", info_for(4, 3, 24), 0, 2, DIB_RGB_COLORS},
        {"part of the rows", info_for(4, 2, 24), 1, 1, DIB_RGB_COLORS},
        {"palette indices", info_for(4, 2, 24), 0, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            SetDIBits(nullptr, surface.bitmap(), c.start, c.lines, bits.data(), &c.info, c.usage),
            0)
            << c.name;
        // GetDIBits may write to the header, so it gets a copy and the case stays const.
        BITMAPINFO info = c.info;
        EXPECT_EQ(
            GetDIBits(nullptr, surface.bitmap(), c.start, c.lines, bits.data(), &info, c.usage), 0)
            << c.name;
    }
    // Expects the eight pixels still zero, as a new Surface starts, though the source bytes were
    // all 0xAB.
    EXPECT_EQ(surface.snapshot(), std::vector<std::uint32_t>(8, 0));
    EXPECT_EQ(bits, std::vector<std::uint8_t>(64, 0xAB));
    BITMAPINFO info = info_for(4, 2, 24);
    // Null bits are an error when setting; when getting, they turn the call into a query, as the
    // next test shows.
    EXPECT_EQ(SetDIBits(nullptr, surface.bitmap(), 0, 2, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(SetDIBits(nullptr, surface.bitmap(), 0, 2, bits.data(), nullptr, DIB_RGB_COLORS), 0);
}

TEST_F(DibTest, GetDIBitsWithoutBitsDescribesTheBitmap) {
    Surface surface(17, 3, Mono1);
    BITMAPINFO info{};
    // Only the size is filled in. The bit count stays zero, and the call supplies the rest of the
    // description.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_NE(GetDIBits(nullptr, surface.bitmap(), 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 17);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biBitCount, 1);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 12u); // three rows of 17 bits, each padded to 4 bytes
}

} // namespace
} // namespace gdi::test

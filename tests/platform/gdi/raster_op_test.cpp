// The raster operations are the heart of the program's lesson: every one of the 256 codes
// must do exactly what its truth table says, over every bit, for every pair of formats.

#include "gdi_test.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

struct FormatPair {
    PixelFormat src;
    PixelFormat dst;
};

constexpr std::array format_pairs = {FormatPair{Rgb32, Rgb32}, FormatPair{Mono1, Mono1},
                                     FormatPair{Mono1, Rgb32}, FormatPair{Rgb32, Mono1}};

class RasterOpTest : public GdiTest {};

// Every code over a row whose first pixels pair each source bit value with each destination
// bit value (and the brush holds both bit values across its colour bits, or is black and then
// white for 1-bit destinations), so that all eight (p, s, d) cases occur for every bit. The
// row is 19 pixels, enough for vector loops and a remainder, and starts at odd offsets.
TEST_F(RasterOpTest, EveryCodeFollowsItsTruthTableBitByBit) {
    constexpr int width = 19;
    constexpr int dst_x = 3;
    constexpr int src_x = 6;
    constexpr COLORREF text = RGB(0xF0, 0x0F, 0x3C); // for 1-bit sources onto colour
    constexpr COLORREF bk = RGB(0x0F, 0xF0, 0xC3);   // the key, and the colour of source 1s
    std::mt19937 random(1);
    for (const FormatPair pair : format_pairs) {
        Surface src(32, 1, pair.src);
        Surface dst(32, 1, pair.dst);
        SetBkColor(src.dc(), bk);
        SetTextColor(dst.dc(), text);
        SetBkColor(dst.dc(), bk);
        const std::uint32_t ones = pair.src == Mono1 ? 1 : 0xFFFFFF;
        const std::uint32_t key = pixel_of(bk);
        const std::array<COLORREF, 2> brushes =
            pair.dst == Mono1 ? std::array{RGB(0, 0, 0), RGB(255, 255, 255)}
                              : std::array{RGB(0xF0, 0xF0, 0xF0), RGB(0x0F, 0xAA, 0x5C)};
        for (unsigned code = 0; code < 256; ++code) {
            const DWORD rop = code << 16;
            for (const COLORREF brush : brushes) {
                src.randomize(random);
                dst.randomize(random);
                // The four (s, d) cases, then the three variables' own tables.
                const std::array<std::uint32_t, 5> s = {0, 0, ones, ones, 0xCCCCCC & ones};
                const std::array<std::uint32_t, 5> d = {0, 0xFFFFFF, 0, 0xFFFFFF, 0xAAAAAA};
                for (int i = 0; i < 5; ++i) {
                    src.set(src_x + i, 0, s[std::size_t(i)]);
                    dst.set(dst_x + i, 0, d[std::size_t(i)]);
                }
                if (pair.src == Rgb32 && pair.dst == Mono1)
                    src.set(src_x + 5, 0, key);
                const std::vector<std::uint32_t> before_src = src.snapshot();
                const std::vector<std::uint32_t> before = dst.snapshot();
                SelectedBrush selected(dst.dc(), brush);
                ASSERT_TRUE(BitBlt(dst.dc(), dst_x, 0, width, 1, src.dc(), src_x, 0, rop));
                const std::uint32_t p = reference_pattern(brush, pair.dst);
                for (int x = 0; x < dst.width(); ++x) {
                    std::uint32_t expected = before[std::size_t(x)];
                    if (x >= dst_x && x < dst_x + width) {
                        const std::uint32_t sp =
                            reference_convert(before_src[std::size_t(x - dst_x + src_x)], pair.src,
                                              pair.dst, bk, text, bk);
                        expected = reference_rop(rop, p, sp, expected, bits_of(pair.dst));
                    }
                    ASSERT_EQ(dst.at(x, 0), expected)
                        << name_of(pair.src) << " to " << name_of(pair.dst) << ", code 0x"
                        << std::hex << code << ", brush 0x" << brush << ", x " << std::dec << x;
                }
            }
        }
    }
}

// The named codes, with results worked out by hand from S = 0x123456, D = 0x0F0F0F and the
// brush 0x112233 (pixels are 0x00RRGGBB), each byte separately.
TEST_F(RasterOpTest, NamedCodesGiveHandComputedPixels) {
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF brush;
        std::uint32_t expected;
    };
    constexpr COLORREF brush = RGB(0x11, 0x22, 0x33);
    constexpr COLORREF black = RGB(0, 0, 0);
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, brush, 0x123456},
        {"SRCAND", SRCAND, brush, 0x020406},
        {"SRCPAINT", SRCPAINT, brush, 0x1F3F5F},
        {"SRCINVERT", SRCINVERT, brush, 0x1D3B59},
        {"SRCERASE: S and not D", SRCERASE, brush, 0x103050},
        {"NOTSRCCOPY", NOTSRCCOPY, brush, 0xEDCBA9},
        {"NOTSRCERASE: not (S or D)", NOTSRCERASE, brush, 0xE0C0A0},
        {"MERGECOPY: P and S", MERGECOPY, brush, 0x102012},
        {"MERGEPAINT: not S or D", MERGEPAINT, brush, 0xEFCFAF},
        {"PATCOPY", PATCOPY, brush, 0x112233},
        {"PATPAINT: P or not S or D", PATPAINT, brush, 0xFFEFBF},
        {"PATINVERT", PATINVERT, brush, 0x1E2D3C},
        {"DSTINVERT", DSTINVERT, brush, 0xF0F0F0},
        {"BLACKNESS", BLACKNESS, brush, 0x000000},
        {"WHITENESS", WHITENESS, brush, 0xFFFFFF},
        {"DSPDxax with a black brush: D and not S", DSPDxax, black, 0x0D0B09},
        {"DSPDxax: D xor (S and (P xor D))", DSPDxax, brush, 0x1D2B1B},
    };
    for (const Case& c : cases) {
        Surface src(3, 2, Rgb32);
        Surface dst(3, 2, Rgb32);
        src.fill(0x123456);
        dst.fill(0x0F0F0F);
        SelectedBrush selected(dst.dc(), c.brush);
        ASSERT_TRUE(BitBlt(dst.dc(), 1, 0, 2, 2, src.dc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dst.at(1, 1), c.expected) << c.name;
        EXPECT_EQ(dst.at(0, 1), 0x0F0F0Fu) << c.name << ": outside the rectangle";
    }
}

// The same codes on 1-bit pixels: source 1100 and destination 1010 give all four cases.
TEST_F(RasterOpTest, NamedCodesOnOneBitPixels) {
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF brush;
        std::array<std::uint32_t, 4> expected;
    };
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF white = RGB(255, 255, 255);
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, black, {1, 1, 0, 0}},
        {"SRCAND", SRCAND, black, {1, 0, 0, 0}},
        {"SRCPAINT", SRCPAINT, black, {1, 1, 1, 0}},
        {"SRCINVERT", SRCINVERT, black, {0, 1, 1, 0}},
        {"NOTSRCCOPY", NOTSRCCOPY, black, {0, 0, 1, 1}},
        {"DSPDxax, black brush: D and not S", DSPDxax, black, {0, 0, 1, 0}},
        {"DSPDxax, white brush: S or D", DSPDxax, white, {1, 1, 1, 0}},
        {"PATCOPY, white brush", PATCOPY, white, {1, 1, 1, 1}},
        {"PATCOPY, black brush", PATCOPY, black, {0, 0, 0, 0}},
        {"PATINVERT, white brush", PATINVERT, white, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Surface src(4, 1, Mono1);
        Surface dst(4, 1, Mono1);
        for (int x = 0; x < 4; ++x) {
            src.set(x, 0, x < 2);
            dst.set(x, 0, x % 2 == 0);
        }
        SelectedBrush selected(dst.dc(), c.brush);
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, c.rop)) << c.name;
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.at(x, 0), c.expected[std::size_t(x)]) << c.name << ", x " << x;
    }
}

// An xor-style operation applied twice gives the destination back, whatever the formats.
TEST_F(RasterOpTest, SourceInvertTwiceRestoresTheDestination) {
    std::mt19937 random(2);
    for (const FormatPair pair : format_pairs) {
        Surface src(37, 5, pair.src);
        Surface dst(41, 6, pair.dst);
        src.randomize(random);
        dst.randomize(random);
        const std::vector<std::uint32_t> before = dst.snapshot();
        ASSERT_TRUE(BitBlt(dst.dc(), 3, 1, 35, 5, src.dc(), 1, 0, SRCINVERT));
        ASSERT_TRUE(BitBlt(dst.dc(), 3, 1, 35, 5, src.dc(), 1, 0, SRCINVERT));
        EXPECT_EQ(dst.snapshot(), before) << name_of(pair.src) << " to " << name_of(pair.dst);
    }
}

} // namespace
} // namespace gdi::test

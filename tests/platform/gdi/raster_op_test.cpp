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
    for (const detail::VectorWidth vector_width : vector_widths()) {
        const ForcedWidth forced(vector_width);
        SCOPED_TRACE(name_of(vector_width));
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
                                reference_convert(before_src[std::size_t(x - dst_x + src_x)],
                                                  pair.src, pair.dst, bk, text, bk);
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

// Where a transfer reads and writes, in the call's coordinates, with the destination's clip.
struct Placement {
    const char* name;
    int x;
    int y;
    int width;
    int height;
    int src_x;
    int src_y;
    RECT clip;
};

// The brush and the colours that turn 1-bit pixels into colour (the destination's text and
// background colours) and colour into 1-bit (the source's background colour, the key).
struct Colours {
    const char* name;
    COLORREF brush;
    COLORREF text;
    COLORREF bk;
    COLORREF key;
};

// Source rows in runs of bytes of one kind (all 0s, all 1s, mixed), up to three rows long:
// whole words of eight equal bytes as well as single ones. For a 1-bit source they are its
// bits; for a colour source the key where a bit is 1 and another colour where it is 0 (once a
// colour one bit from the key).
void fill_in_bytes(const Surface& src, std::uint32_t key, std::mt19937& random) {
    const int bytes = src.height() * ((src.width() + 7) / 8);
    int run = 0;
    unsigned kind = 0;
    for (int byte = 0; byte < bytes; ++byte, --run) {
        if (run == 0) {
            run = 1 + int(random() % 36);
            kind = random() % 3;
        }
        const unsigned bits = kind == 0 ? 0x00 : kind == 1 ? 0xFF : random() & 0xFF;
        for (int bit = 0; bit < 8; ++bit) {
            const int pixel = 8 * byte + bit;
            const int x = pixel % src.width();
            const int y = pixel / src.width();
            const bool one = (bits >> (7 - bit)) & 1;
            if (src.format() == Mono1)
                src.set(x, y, one);
            else
                src.set(x, y, one ? key : x == 9 ? key ^ 1 : random() & 0xFFFFFF);
        }
    }
}

// Whether the destination pixel (x, y) is one the transfer writes.
bool written(const Placement& place, int x, int y, bool reads_source, const Surface& src) {
    const bool in_rectangle =
        x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
    const bool in_clip = x >= place.clip.left && x < place.clip.right && y >= place.clip.top &&
                         y < place.clip.bottom;
    // Codes that read no source ignore its bounds.
    const bool has_source = !reads_source || src.pixels().contains(x - place.x + place.src_x,
                                                                   y - place.y + place.src_y);
    return in_rectangle && in_clip && has_source;
}

// The bitmap a transfer writes: the destination's own, or a copy still sharing its pixels
// (gdi::copy_bitmap), which a transfer over all of it makes from them in the same pass.
enum class Destination { Own, SharedCopy };

// Every code from one format to another, placed and coloured so, against the reference.
void check_every_code(const FormatPair pair, const Placement& place, const Colours& colour,
                      Destination destination, std::mt19937& random) {
    Surface src(96, 3, pair.src);
    Surface dst(96, 3, pair.dst);
    SetBkColor(src.dc(), colour.key);
    SetTextColor(dst.dc(), colour.text);
    SetBkColor(dst.dc(), colour.bk);
    IntersectClipRect(dst.dc(), place.clip.left, place.clip.top, place.clip.right,
                      place.clip.bottom);
    SelectedBrush selected(dst.dc(), colour.brush);
    const std::uint32_t p = reference_pattern(colour.brush, pair.dst);
    for (unsigned code = 0; code < 256; ++code) {
        const DWORD rop = code << 16;
        const bool reads_source = ((code >> 2) & 0x33) != (code & 0x33);
        fill_in_bytes(src, pixel_of(colour.key), random);
        dst.randomize(random);
        const std::vector<std::uint32_t> source = src.snapshot();
        const std::vector<std::uint32_t> before = dst.snapshot();
        const HBITMAP written_bitmap =
            destination == Destination::Own ? dst.bitmap() : gdi::copy_bitmap(dst.bitmap());
        SelectObject(dst.dc(), written_bitmap);
        ASSERT_TRUE(BitBlt(dst.dc(), place.x, place.y, place.width, place.height, src.dc(),
                           place.src_x, place.src_y, rop));
        const std::vector<std::uint32_t> after = shown(written_bitmap);
        if (destination == Destination::SharedCopy) {
            SelectObject(dst.dc(), dst.bitmap());
            DeleteObject(written_bitmap);
            ASSERT_EQ(dst.snapshot(), before) << "the copy's source, code 0x" << std::hex << code;
        }
        for (int y = 0; y < dst.height(); ++y) {
            for (int x = 0; x < dst.width(); ++x) {
                std::uint32_t expected = before[std::size_t(y * dst.width() + x)];
                if (written(place, x, y, reads_source, src)) {
                    const int sx = x - place.x + place.src_x;
                    const int sy = y - place.y + place.src_y;
                    const std::uint32_t s =
                        reads_source ? reference_convert(source[std::size_t(sy * src.width() + sx)],
                                                         pair.src, pair.dst, colour.key,
                                                         colour.text, colour.bk)
                                     : 0;
                    expected = reference_rop(rop, p, s, expected, bits_of(pair.dst));
                }
                ASSERT_EQ(after[std::size_t(y * dst.width() + x)], expected)
                    << name_of(pair.src) << " to " << name_of(pair.dst) << ", " << place.name
                    << ", " << colour.name << " colours"
                    << (destination == Destination::SharedCopy ? ", onto a shared copy" : "")
                    << ", code 0x" << std::hex << code << std::dec << ", at " << x << ", " << y;
            }
        }
    }
}

// Every code at each vector width, over rows of uniform and mixed source bytes, as whole rows,
// with partial first and last bytes, at odd offsets, within one byte and clipped: the row
// loops' paths for whole and uniform bytes, their edges and their remainders; onto the
// destination's own pixels and onto a copy sharing them, which the loops write from the
// shared pixels where the transfer covers it.
TEST_F(RasterOpTest, EveryCodeOverUniformMixedAndEdgeBytesAtEachWidth) {
    constexpr RECT everywhere{0, 0, 96, 3};
    const Placement placements[] = {
        {"whole rows, one long row", 0, 0, 96, 3, 0, 0, everywhere},
        {"whole bytes inside the rows", 8, 1, 64, 2, 16, 0, everywhere},
        {"partial first and last bytes", 3, 0, 85, 3, 3, 0, everywhere},
        {"source and destination at odd offsets", 5, 0, 77, 2, 2, 1, everywhere},
        {"source a byte and a bit ahead", 1, 0, 80, 1, 10, 2, everywhere},
        {"within one byte", 1, 1, 5, 1, 6, 0, everywhere},
        {"clipped by both bitmaps", -7, -1, 120, 5, 4, 0, everywhere},
        {"clipped by the destination's clip", 0, 0, 96, 3, 0, 0, {13, 1, 70, 3}},
    };
    const Colours colours[] = {
        {"the lesson's", RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 128, 128)},
        {"inverted", RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
        {"mixed", RGB(0x0F, 0xAA, 0x5C), RGB(0xF0, 0x0F, 0x3C), RGB(0x0F, 0xF0, 0xC3),
         RGB(0x0F, 0xF0, 0xC3)},
    };
    std::mt19937 random(4);
    for (const detail::VectorWidth vector_width : vector_widths()) {
        const ForcedWidth forced(vector_width);
        SCOPED_TRACE(name_of(vector_width));
        for (const FormatPair pair : format_pairs)
            for (const Placement& place : placements)
                for (const Colours& colour : colours)
                    for (const Destination destination :
                         {Destination::Own, Destination::SharedCopy})
                        ASSERT_NO_FATAL_FAILURE(
                            check_every_code(pair, place, colour, destination, random));
    }
}

} // namespace
} // namespace gdi::test

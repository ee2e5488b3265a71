// Faces as the text calls above use them: the metrics the stored layout was measured with,
// sharing between equal requests, and drawing that stays inside its clip, lands where the
// advances say and survives bad input and a glyph cache that cannot grow.

#include "platform/gdi/fault_injection.h"
#include "platform/gdi/font/face_finder.h"

#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using gdi::FontFace;

constexpr std::uint32_t light_grey = 0x00F0F0F0;
constexpr std::uint32_t white = 0x00FFFFFF;
constexpr std::uint32_t black = 0x00000000;

LOGFONT request(LONG height, LONG weight = FW_NORMAL, bool italic = false,
                const char* family = "Arial") {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", family);
    return font;
}

LOGFONT bold_italic_arial(LONG height) {
    return request(height, FW_BOLD, true);
}

struct Canvas {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    Canvas(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(w * h, fill) {}
    gdi::PixelView view() {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, gdi::PixelFormat::Rgb32,
                width, height};
    }
    [[nodiscard]] RECT bounds() const { return {0, 0, width, height}; }
    [[nodiscard]] std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

// The first and last rows holding a pixel other than the background.
struct InkRows {
    int top = INT_MAX;
    int bottom = INT_MIN;
};

InkRows ink_rows(const Canvas& canvas, std::uint32_t background) {
    InkRows rows;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            if (canvas.at(x, y) != background) {
                rows.top = std::min(rows.top, y);
                rows.bottom = std::max(rows.bottom, y);
            }
        }
    }
    return rows;
}

class FontFaceTest : public testing::Test {
protected:
    void TearDown() override { gdi::disarm_faults(); }

    static std::shared_ptr<FontFace> open(const LOGFONT& font) {
        auto face = gdi::open_face(font);
        EXPECT_TRUE(face) << gdi::face_error();
        return face;
    }
};

TEST_F(FontFaceTest, MetricsOfTheFacesTheLayoutUses) {
    struct Case {
        const char* name;
        LOGFONT font;
        LONG height;
        LONG ascent;
        LONG descent;
        LONG em;
    };
    const Case cases[] = {
        {"bold italic Arial at 19", bold_italic_arial(-19), 23, 18, 5, 19},
        {"bold italic Arial at 24", bold_italic_arial(-24), 28, 22, 6, 24},
        {"regular Arial at 19", request(-19), 23, 18, 5, 19},
        // A cell of 28: 28 * 2048 / 2288 = 25.06, so the em is 25.
        {"bold italic Arial, cell of 28", bold_italic_arial(28), 29, 23, 6, 25},
        {"default height", request(0), 16, 13, 3, 14},
    };
    for (const auto& c : cases) {
        auto face = open(c.font);
        ASSERT_TRUE(face) << c.name;
        const TEXTMETRIC& metrics = face->metrics();
        EXPECT_EQ(metrics.tmHeight, c.height) << c.name;
        EXPECT_EQ(metrics.tmAscent, c.ascent) << c.name;
        EXPECT_EQ(metrics.tmDescent, c.descent) << c.name;
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, c.em) << c.name;
        EXPECT_EQ(metrics.tmWeight, c.font.lfWeight) << c.name;
        EXPECT_EQ(metrics.tmItalic, c.font.lfItalic) << c.name;
    }
}

TEST_F(FontFaceTest, ExtentsAreWholePixelAdvancesWithoutKerning) {
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->extent("1").cx, 11); // 1139 units * 19 / 2048 = 10.6, hinted to 11
    EXPECT_EQ(face->extent("1").cy, 23);
    EXPECT_EQ(face->extent("").cx, 0);
    EXPECT_EQ(face->extent("").cy, 23);
    // Kerned pairs of the font: with kerning each pair would be narrower than its two letters.
    for (const char* pair : {"AV", "To", "Wa", "LT"}) {
        std::string text(pair);
        EXPECT_EQ(face->extent(text).cx,
                  face->extent(text.substr(0, 1)).cx + face->extent(text.substr(1)).cx)
            << pair;
    }
}

TEST_F(FontFaceTest, EqualRequestsShareOneFace) {
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    EXPECT_EQ(open(bold_italic_arial(-19)), face);
    EXPECT_EQ(open(request(-19, FW_BOLD, true, "ARIAL")), face);
    EXPECT_EQ(open(request(-19, 800, true, "Liberation Sans")), face);
    // A cell of 28 resolves to an em of 25 in this family.
    EXPECT_EQ(open(bold_italic_arial(28)), open(bold_italic_arial(-25)));

    EXPECT_NE(open(bold_italic_arial(-20)), face);
    EXPECT_NE(open(request(-19, FW_BOLD, false)), face);
    EXPECT_NE(open(request(-19, FW_NORMAL, true)), face);
}

// The cache holds faces weakly: a face nobody references is gone, glyphs and all, and opening
// the request again builds a new one that draws the same.
TEST_F(FontFaceTest, FacesLiveWhileReferenced) {
    Canvas first(50, 30, white);
    ASSERT_TRUE(open(request(-41))->draw(first.view(), first.bounds(), 1, 0, "Wé", black));
    auto again = open(request(-41));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cached_glyph_count(), 0u);
    Canvas second(50, 30, white);
    ASSERT_TRUE(again->draw(second.view(), second.bounds(), 1, 0, "Wé", black));
    EXPECT_EQ(second.pixels, first.pixels);
}

TEST_F(FontFaceTest, TheDefaultFaceIsASixteenPixelCell) {
    auto face = gdi::default_face();
    ASSERT_TRUE(face) << gdi::face_error();
    EXPECT_EQ(face->metrics().tmHeight, 16);
    EXPECT_EQ(gdi::default_face(), face);
}

TEST_F(FontFaceTest, TheFontFaultFailsOneOpen) {
    auto face = open(request(-19));
    gdi::fail_allocation(gdi::Resource::Font);
    EXPECT_FALSE(gdi::open_face(request(-19)));
    EXPECT_FALSE(gdi::face_error().empty());
    EXPECT_EQ(gdi::open_face(request(-19)), face);
}

TEST_F(FontFaceTest, DrawingTouchesOnlyPixelsInsideTheClip) {
    struct Case {
        const char* name;
        int x;
        int y;
        RECT clip;
    };
    // "f" in bold italic overhangs its advance on the right, "W" spans most of the cell.
    const Case cases[] = {
        {"whole canvas", 2, 3, {0, 0, 48, 32}},
        {"cut through the glyphs", 2, 3, {9, 8, 20, 17}},
        {"off the top left of the canvas", -6, -9, {0, 0, 48, 32}},
        {"overhang past the clip's right edge", 30, 3, {0, 0, 40, 32}},
        {"one pixel", 2, 3, {10, 12, 11, 13}},
        {"far away", INT_MAX - 4, INT_MIN + 2, {0, 0, 48, 32}},
    };
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    const std::string text = "Wfé";
    for (const auto& c : cases) {
        Canvas unclipped(48, 32, light_grey);
        ASSERT_TRUE(face->draw(unclipped.view(), unclipped.bounds(), c.x, c.y, text, black));
        Canvas clipped(48, 32, light_grey);
        ASSERT_TRUE(face->draw(clipped.view(), c.clip, c.x, c.y, text, black));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 48; ++x) {
                bool inside =
                    x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                ASSERT_EQ(clipped.at(x, y), inside ? unclipped.at(x, y) : light_grey)
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

// A repaint clips to strips as thin as a pixel: drawn through any single row or column, the
// text gives exactly the pixels of that row or column of the whole drawing, from the accent
// over "É" to the descender of "j" and the italic lean at either end.
TEST_F(FontFaceTest, EveryRowAndColumnAloneMatchesTheWholeDrawing) {
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    const std::string text = "jÉWfgé";
    constexpr int width = 96;
    constexpr int height = 36;
    Canvas whole(width, height, light_grey);
    ASSERT_TRUE(face->draw(whole.view(), whole.bounds(), 6, 5, text, black));
    std::vector<RECT> strips;
    for (int y = 0; y < height; ++y)
        strips.push_back({0, y, width, y + 1});
    for (int x = 0; x < width; ++x)
        strips.push_back({x, 0, x + 1, height});
    for (const RECT& strip : strips) {
        Canvas part(width, height, light_grey);
        ASSERT_TRUE(face->draw(part.view(), strip, 6, 5, text, black));
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x)
                ASSERT_EQ(part.at(x, y), whole.at(x, y)) << "strip at " << x << "," << y;
    }
}

// Captions are placed by their cell's top, and the layout's baselines follow from tmAscent.
// "H" sits on the baseline with flat, hinted feet, so its last inked row is the one just above.
TEST_F(FontFaceTest, TheBaselineIsTmAscentBelowTheCellTop) {
    for (LONG height : {-11, -19, -24}) {
        for (int y : {0, 5}) {
            auto face = open(request(height));
            ASSERT_TRUE(face);
            Canvas canvas(30, 40, white);
            ASSERT_TRUE(face->draw(canvas.view(), canvas.bounds(), 2, y, "H", black));
            EXPECT_EQ(ink_rows(canvas, white).bottom, y + face->metrics().tmAscent - 1)
                << "height " << height << " at y " << y;
        }
    }
}

TEST_F(FontFaceTest, ItalicOverhangIsDrawnPastTheAdvance) {
    auto face = open(bold_italic_arial(-24));
    ASSERT_TRUE(face);
    Canvas canvas(40, 30, white);
    ASSERT_TRUE(face->draw(canvas.view(), canvas.bounds(), 4, 0, "f", black));
    int advance_end = 4 + face->extent("f").cx;
    bool ink_past_advance = false;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = advance_end; x < canvas.width; ++x)
            ink_past_advance |= canvas.at(x, y) != white;
    }
    EXPECT_TRUE(ink_past_advance);
}

TEST_F(FontFaceTest, StemsReachTheFullColour) {
    auto face = open(request(-24));
    ASSERT_TRUE(face);
    Canvas canvas(20, 30, white);
    ASSERT_TRUE(face->draw(canvas.view(), canvas.bounds(), 4, 0, "l", 0x00123456));
    int full = 0;
    for (std::uint32_t pixel : canvas.pixels)
        full += pixel == 0x00123456;
    EXPECT_GE(full, 15) << "the stem of an l is about as tall as the ascent";
}

// Splitting a string and drawing the halves at the first half's extent must give the same
// pixels as drawing it whole: draw() and extent() agree on every advance.
TEST_F(FontFaceTest, DrawingInPiecesAtTheirExtentsMatchesDrawingWhole) {
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    const std::string text = "Opé l'a";
    Canvas whole(100, 26, light_grey);
    ASSERT_TRUE(face->draw(whole.view(), whole.bounds(), 3, 1, text, black));
    for (std::size_t split : {1, 2, 4, 5, 6}) {
        std::string first = text.substr(0, split);
        Canvas pieces(100, 26, light_grey);
        ASSERT_TRUE(face->draw(pieces.view(), pieces.bounds(), 3, 1, first, black));
        int x = 3 + face->extent(first).cx;
        ASSERT_TRUE(face->draw(pieces.view(), pieces.bounds(), x, 1, text.substr(split), black));
        EXPECT_EQ(pieces.pixels, whole.pixels) << "split after " << first;
    }
}

TEST_F(FontFaceTest, OneBitTargetsGetTheBitsColourCoverageCrossesHalfway) {
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    constexpr int width = 60;
    constexpr int height = 24;
    constexpr int pitch = 8;
    Canvas colour(width, height, white);
    ASSERT_TRUE(face->draw(colour.view(), colour.bounds(), 1, 0, "Hé&", black));
    std::vector<std::uint8_t> bits(pitch * height, 0xFF);
    gdi::PixelView mono{bits.data(), pitch, gdi::PixelFormat::Mono1, width, height};
    ASSERT_TRUE(face->draw(mono, {0, 0, width, height}, 1, 0, "Hé&", 0));

    int black_bits = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < pitch * 8; ++x) {
            int bit = (bits[y * pitch + x / 8] >> (7 - x % 8)) & 1;
            // Black blended over white leaves 255 - coverage in every channel.
            bool covered = x < width && (colour.at(x, y) & 0xFF) <= 127;
            ASSERT_EQ(bit, covered ? 0 : 1) << x << "," << y;
            black_bits += bit == 0;
        }
    }
    EXPECT_GT(black_bits, 40);

    // Drawing again with the other bit clears exactly what the first draw set.
    ASSERT_TRUE(face->draw(mono, {0, 0, width, height}, 1, 0, "Hé&", 1));
    EXPECT_EQ(bits, std::vector<std::uint8_t>(pitch * height, 0xFF));
}

TEST_F(FontFaceTest, AccentsInkBeyondTheirBaseLetter) {
    struct Case {
        const char* accented;
        const char* base;
        bool above; // else below
    };
    const Case cases[] = {
        {"é", "e", true}, {"à", "a", true},  {"è", "e", true},
        {"ô", "o", true}, {"ç", "c", false}, {"É", "E", true},
    };
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    for (const auto& c : cases) {
        Canvas accented(20, 23, white);
        ASSERT_TRUE(face->draw(accented.view(), accented.bounds(), 2, 0, c.accented, black));
        Canvas base(20, 23, white);
        ASSERT_TRUE(face->draw(base.view(), base.bounds(), 2, 0, c.base, black));
        InkRows with = ink_rows(accented, white);
        InkRows without = ink_rows(base, white);
        if (c.above)
            EXPECT_LT(with.top, without.top - 2) << c.accented;
        else
            EXPECT_GT(with.bottom, without.bottom + 2) << c.accented;
    }
    Canvas apostrophe(20, 23, white);
    ASSERT_TRUE(face->draw(apostrophe.view(), apostrophe.bounds(), 2, 0, "'", black));
    EXPECT_LT(ink_rows(apostrophe, white).bottom, face->metrics().tmAscent - 6);
}

TEST_F(FontFaceTest, IllFormedTextDrawsAsReplacementCharacters) {
    auto face = open(bold_italic_arial(-19));
    ASSERT_TRUE(face);
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string as_drawn;
    };
    const Case cases[] = {
        {"a\xC3", "a" + replacement},
        {"\xFF\xFE"
         "b",
         replacement + replacement + "b"},
        {"\xE2\x82", replacement},
        {"\xED\xA0\x80x", replacement + replacement + replacement + "x"},
    };
    for (const auto& c : cases) {
        Canvas ill_formed(70, 24, light_grey);
        EXPECT_TRUE(face->draw(ill_formed.view(), ill_formed.bounds(), 1, 0, c.bytes, black));
        Canvas expected(70, 24, light_grey);
        EXPECT_TRUE(face->draw(expected.view(), expected.bounds(), 1, 0, c.as_drawn, black));
        EXPECT_EQ(ill_formed.pixels, expected.pixels) << c.as_drawn;
        EXPECT_NE(ill_formed.pixels, Canvas(70, 24, light_grey).pixels) << "nothing drawn";
        EXPECT_EQ(face->extent(c.bytes).cx, face->extent(c.as_drawn).cx) << c.as_drawn;
    }
}

// Skipping one allocation lets the first glyph in and fails the second: the draw must still
// change nothing, and once the cache can grow the text must come out as from a face that never
// failed. Each case opens a new face, since the one before it is released.
TEST_F(FontFaceTest, AGlyphCacheThatCannotGrowFailsTheDrawCleanly) {
    Canvas reference(60, 40, light_grey);
    ASSERT_TRUE(open(request(-30))->draw(reference.view(), reference.bounds(), 1, 1, "ab", black));
    for (int skip : {0, 1}) {
        auto face = open(request(-30));
        ASSERT_TRUE(face);
        ASSERT_EQ(face->cached_glyph_count(), 0u);
        Canvas canvas(60, 40, light_grey);
        gdi::fail_allocation(gdi::Resource::GlyphCache, skip);
        EXPECT_FALSE(face->draw(canvas.view(), canvas.bounds(), 1, 1, "ab", black)) << skip;
        EXPECT_EQ(canvas.pixels, Canvas(60, 40, light_grey).pixels) << skip;
        EXPECT_EQ(face->cached_glyph_count(), std::size_t(skip));

        EXPECT_TRUE(face->draw(canvas.view(), canvas.bounds(), 1, 1, "ab", black)) << skip;
        EXPECT_EQ(canvas.pixels, reference.pixels) << skip;
    }
}

} // namespace

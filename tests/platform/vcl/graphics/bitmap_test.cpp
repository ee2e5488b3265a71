// TBitmap: pixels shared between copies until one of them changes, reading never copying,
// sizes and formats, loading and saving. A private copy shows as one more bitmap object of the
// graphics layer, and sharing as shares_pixels_with.

#include "graphics_test.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/readers/bmp_reader.h"

#include <functional>
#include <sstream>

namespace vcl::test {
namespace {

using BitmapTest = VclTest;

const std::vector<std::vector<TColor>> picture = {{clRed, clLime, clBlue},
                                                  {clTeal, clBlack, clWhite}};

std::size_t live_bitmaps() {
    return gdi::live_objects(gdi::ObjectKind::Bitmap);
}

// Every way of drawing on a bitmap through its canvas; each turns pixel (0, 0) yellow.
struct Change {
    const char* name;
    std::function<void(TCanvas&)> apply;
};

const Change changes[] = {
    {"FillRect",
     [](TCanvas& c) {
         c.Brush().set_Color(clYellow);
         c.FillRect(Rect(0, 0, 1, 1));
     }},
    {"set_Pixels", [](TCanvas& c) { c.set_Pixels(0, 0, clYellow); }},
    {"LineTo",
     [](TCanvas& c) {
         c.Pen().set_Color(clYellow);
         c.LineTo(1, 0);
     }},
    {"Draw",
     [](TCanvas& c) {
         TBitmap dot;
         load_colours(dot, {{clYellow}});
         c.Draw(0, 0, &dot);
     }},
    {"a transfer onto Handle",
     [](TCanvas& c) {
         c.Brush().set_Color(clYellow);
         PatBlt(c.Handle(), 0, 0, 1, 1, PATCOPY);
     }},
};

// Both with and without contexts made before the copy: the original's context then holds
// the shared pixels, and must take the private copy when the original is drawn on.
TEST_F(BitmapTest, DrawingOnACopyLeavesTheOriginalAndTheOtherWayRound) {
    for (const Change& change : changes) {
        for (const bool on_copy : {true, false}) {
            for (const bool contexts_first : {false, true}) {
                SCOPED_TRACE(std::string(change.name) +
                             (on_copy ? " on the copy" : " on the original") +
                             (contexts_first ? ", contexts made first" : ""));
                TBitmap original;
                load_colours(original, picture);
                TBitmap copy;
                if (contexts_first) {
                    (void)original.Canvas().Handle();
                    (void)copy.Canvas().Handle();
                }
                copy.Assign(&original);
                ASSERT_TRUE(copy.shares_pixels_with(original));

                TBitmap& changed = on_copy ? copy : original;
                TBitmap& kept = on_copy ? original : copy;
                change.apply(changed.Canvas());

                EXPECT_FALSE(copy.shares_pixels_with(original));
                EXPECT_EQ(changed.Canvas().Pixels(0, 0), clYellow);
                EXPECT_EQ(pixels_of(kept.Canvas(), 3, 2), picture);
                std::vector<std::vector<TColor>> rest = pixels_of(changed.Canvas(), 3, 2);
                rest[0][0] = clRed;
                EXPECT_EQ(rest, picture) << "the copy must start from the shared pixels";
            }
        }
    }
}

TEST_F(BitmapTest, HandingOutTheHandleGivesAPrivateCopy) {
    TBitmap original;
    load_colours(original, picture);
    TBitmap copy;
    copy.Assign(&original);
    const std::size_t before = live_bitmaps();

    (void)copy.Canvas().Handle();
    EXPECT_FALSE(copy.shares_pixels_with(original));
    EXPECT_EQ(live_bitmaps(), before + 1);
    (void)copy.Canvas().Handle();
    EXPECT_EQ(live_bitmaps(), before + 1) << "a private bitmap is not copied again";
}

TEST_F(BitmapTest, ReadingCopiesNothing) {
    const std::vector<std::pair<const char*, std::function<void(TBitmap&)>>> reads = {
        {"Pixels", [](TBitmap& b) { EXPECT_EQ(b.Canvas().Pixels(1, 0), clLime); }},
        {"SaveToStream",
         [](TBitmap& b) {
             std::ostringstream out;
             b.SaveToStream(out);
         }},
        {"being drawn",
         [](TBitmap& b) {
             TBitmap target;
             target.SetSize(3, 2);
             target.Canvas().Draw(0, 0, &b);
         }},
        {"being drawn while its canvas has a context",
         [](TBitmap& b) {
             TBitmap target;
             target.SetSize(3, 2);
             target.Canvas().Draw(0, 0, &b);
             (void)target.Canvas().Pixels(0, 0);
         }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        TBitmap original;
        load_colours(original, picture);
        TBitmap copy;
        copy.Assign(&original);
        const std::size_t before = live_bitmaps();
        read(copy);
        read(original);
        EXPECT_TRUE(copy.shares_pixels_with(original));
        EXPECT_EQ(live_bitmaps(), before);
    }
}

// The source of Assign may have its pixels selected into its own context; the copy must still
// be drawn from them, although a bitmap can be selected into one context only.
TEST_F(BitmapTest, ACopyOfABitmapWhoseContextHoldsThePixelsDraws) {
    TBitmap original;
    load_colours(original, picture);
    (void)original.Canvas().Handle();
    TBitmap copy;
    copy.Assign(&original);

    TBitmap target;
    target.SetSize(3, 2);
    target.Canvas().Draw(0, 0, &copy);
    EXPECT_EQ(pixels_of(target.Canvas(), 3, 2), picture);
    EXPECT_TRUE(copy.shares_pixels_with(original));

    copy.Canvas().FillRect(Rect(0, 0, 3, 2));
    original.Canvas().set_Pixels(2, 1, clNavy);
    EXPECT_EQ(copy.Canvas().Pixels(0, 0), clWhite);
    EXPECT_EQ(original.Canvas().Pixels(0, 0), clRed);
    EXPECT_EQ(original.Canvas().Pixels(2, 1), clNavy);
}

TEST_F(BitmapTest, AnEmptyBitmapIsZeroByZeroAndDrawsNothing) {
    TBitmap empty;
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
    EXPECT_TRUE(empty.Empty());

    TBitmap target;
    load_colours(target, picture);
    int changes_reported = 0;
    target.OnChange = [&](TObject*) { ++changes_reported; };
    const std::size_t before = gdi::live_objects();
    target.Canvas().Draw(0, 0, &empty);
    target.Canvas().Draw(0, 0, nullptr);
    EXPECT_EQ(changes_reported, 0);
    EXPECT_EQ(gdi::live_objects(), before) << "nothing to draw needs no context";
    EXPECT_EQ(pixels_of(target.Canvas(), 3, 2), picture);
}

// The program transfers with a bitmap's handle directly, empty or not. An empty bitmap's
// context holds only the context's own 1x1 1-bit bitmap; reached, its 0 bit would land on a
// target in the target's text colour, and a transfer into it would set the bit.
TEST_F(BitmapTest, AnEmptyBitmapsHandleGivesAndTakesNoPixels) {
    TBitmap empty;
    const HDC handle = empty.Canvas().Handle();
    ASSERT_NE(handle, nullptr);
    TBitmap target;
    load_colours(target, picture);
    const HDC dc = target.Canvas().Handle();
    SetTextColor(dc, RGB(0x12, 0x34, 0x56)); // neither black nor in the picture

    BitBlt(dc, 0, 0, 3, 2, handle, 0, 0, SRCCOPY);
    EXPECT_EQ(pixels_of(target.Canvas(), 3, 2), picture) << "from the empty bitmap";
    BitBlt(handle, 0, 0, 3, 2, dc, 0, 0, NOTSRCCOPY); // red becomes a 1 bit
    const auto own = gdi::bitmap_pixels(GetCurrentObject(handle, OBJ_BITMAP));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->row(0)[0] & 0x80, 0) << "into the empty bitmap";
}

TEST_F(BitmapTest, ANewSizeKeepsThePixelsAtTheTopLeftAndWhitensTheRest) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    bitmap.SetSize(4, 3);
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 4, 3),
              (std::vector<std::vector<TColor>>{{clRed, clLime, clBlue, clWhite},
                                                {clTeal, clBlack, clWhite, clWhite},
                                                {clWhite, clWhite, clWhite, clWhite}}));
    bitmap.SetSize(2, 1);
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 2, 1),
              (std::vector<std::vector<TColor>>{{clRed, clLime}}));

    // Setting one side, then the other, as programs size a new bitmap.
    TBitmap fresh;
    fresh.set_Width(2);
    EXPECT_EQ(fresh.Width(), 2);
    EXPECT_TRUE(fresh.Empty());
    fresh.set_Height(2);
    EXPECT_EQ(pixels_of(fresh.Canvas(), 2, 2),
              (std::vector<std::vector<TColor>>(2, {clWhite, clWhite})));
    fresh.set_Width(-4);
    EXPECT_EQ(fresh.Width(), 0);
    EXPECT_TRUE(fresh.Empty());
}

TEST_F(BitmapTest, ChangingThePixelFormatConvertsThePixels) {
    // Gray (128 a channel, 384 in all) is just nearer white, 0x7F7F7F (381) just nearer black.
    TBitmap bitmap;
    load_colours(bitmap, {{clYellow, clNavy, clGray, 0x7F7F7F}});
    bitmap.set_PixelFormat(pf1bit);
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    const std::vector<std::vector<TColor>> expected = {{clWhite, clBlack, clWhite, clBlack}};
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 4, 1), expected);
    bitmap.set_PixelFormat(pf24bit);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 4, 1), expected);
}

TEST_F(BitmapTest, SavedPicturesLoadBackWithTheirPixelsAndFormat) {
    TBitmap colour;
    load_colours(colour, picture);
    EXPECT_EQ(colour.PixelFormat(), pf24bit);
    TBitmap mono;
    load_mono(mono, {"#..", ".#."});
    EXPECT_EQ(mono.PixelFormat(), pf1bit);

    std::stringstream stream;
    colour.SaveToStream(stream);
    mono.SaveToStream(stream);
    TBitmap first;
    TBitmap second;
    first.LoadFromStream(stream);
    second.LoadFromStream(stream);

    EXPECT_EQ(pixels_of(first.Canvas(), 3, 2), picture);
    EXPECT_EQ(pixels_of(second.Canvas(), 3, 2),
              (std::vector<std::vector<TColor>>{{clBlack, clWhite, clWhite},
                                                {clWhite, clBlack, clWhite}}));
    EXPECT_EQ(second.PixelFormat(), pf24bit) << "pictures are saved in 24 bits";

    first.LoadFromStream(stream);
    EXPECT_TRUE(first.Empty()) << "a stream at its end empties the bitmap";
    std::ostringstream nothing;
    first.SaveToStream(nothing);
    EXPECT_TRUE(nothing.str().empty());
}

TEST_F(BitmapTest, BadDataLeavesTheBitmapAsItWas) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    int changes_reported = 0;
    bitmap.OnChange = [&](TObject*) { ++changes_reported; };
    std::istringstream stream("BM\x10\0\0\0 not a picture");
    EXPECT_THROW(bitmap.LoadFromStream(stream), EInvalidGraphic);
    EXPECT_EQ(changes_reported, 0);
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 3, 2), picture);

    bitmap.load_from_bytes(encode_bmp(1, 1, std::vector<std::uint32_t>{0}));
    EXPECT_EQ(changes_reported, 1);
}

// When the graphics layer cannot allocate the pixels of a new size, a conversion or a loaded
// picture, the bitmap keeps the ones it had, still shared with its copy.
TEST_F(BitmapTest, PixelsThatCannotBeAllocatedLeaveTheBitmapAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(TBitmap&)>>> operations = {
        {"SetSize", [](TBitmap& b) { b.SetSize(5, 5); }},
        {"set_PixelFormat", [](TBitmap& b) { b.set_PixelFormat(pf1bit); }},
        {"load_from_bytes", [](TBitmap& b) { load_colours(b, {{clYellow}}); }},
        {"a first drawing", [](TBitmap& b) { b.Canvas().set_Pixels(0, 0, clYellow); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        TBitmap bitmap;
        load_colours(bitmap, picture);
        TBitmap copy;
        copy.Assign(&bitmap);
        const std::size_t before = gdi::live_objects();
        gdi::fail_allocation(gdi::Resource::BitmapPixels);
        try {
            operation(bitmap);
            ADD_FAILURE() << "no failure";
        } catch (const EOutOfResources& error) {
            EXPECT_EQ(error.Message(), "Plus de ressources système");
        }
        EXPECT_EQ(gdi::live_objects(), before);
        EXPECT_TRUE(copy.shares_pixels_with(bitmap));
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
        EXPECT_EQ(pixels_of(bitmap.Canvas(), 3, 2), picture);
    }
}

} // namespace
} // namespace vcl::test

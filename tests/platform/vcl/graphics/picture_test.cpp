// TPicture, as an image pane uses it: assigning shares the pixels in a new bitmap with a fresh
// canvas, clearing and loading, and the owner told of every change but a direct transfer onto
// the canvas's handle.

#include "graphics_test.h"
#include "platform/vcl/graphics/TPicture.h"
#include "platform/vcl/graphics/exceptions.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace vcl::test {
namespace {

using PictureTest = VclTest;

// Four different colours, one for each pixel, so a picture with its rows or columns swapped cannot
// compare equal.
const std::vector<std::vector<TColor>> picture = {{clRed, clLime}, {clTeal, clBlack}};

// A picture whose owner counts what it is told.
struct Pane {
    TPicture Picture;
    // The handler captures this and compares the sender with the address of this Picture, so a
    // Pane has to stay where it was built: a copy's handler would still count into the first one.
    int told = 0;
    Pane() {
        Picture.OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, &Picture);
            ++told;
        };
    }
};

TEST_F(PictureTest, AssigningSharesThePixelsInANewBitmapWithAFreshCanvas) {
    Pane source;
    load_colours(source.Picture.Bitmap(), picture);
    // Neither value is the default, so the white brush and cmSrcCopy checked below can only come
    // from a new canvas, not from one copied with the pixels.
    source.Picture.Bitmap().Canvas().Brush().set_Color(clRed);
    source.Picture.Bitmap().Canvas().set_CopyMode(cmSrcAnd);

    Pane pane;
    load_colours(pane.Picture.Bitmap(), {{clYellow}});
    (void)pane.Picture.Bitmap().Canvas().Handle();
    // Kept for its address alone; the bitmap is gone after Assign, so the pointer must not be
    // followed then.
    const TBitmap* old = &pane.Picture.Bitmap();
    // load_colours makes no context, so the Handle call above is what gives the old bitmap one to
    // lose. The count has to drop by exactly one, which also means that the new bitmap has made
    // none of its own yet; that is why it is checked before the pixels are read.
    const std::size_t contexts = gdi::live_objects(gdi::ObjectKind::DeviceContext);
    pane.told = 0;

    pane.Picture.Assign(&source.Picture);
    EXPECT_EQ(pane.told, 1);
    EXPECT_EQ(gdi::live_objects(gdi::ObjectKind::DeviceContext), contexts - 1)
        << "the old bitmap went with its canvas and context";
    TBitmap& bitmap = pane.Picture.Bitmap();
    EXPECT_NE(&bitmap, &source.Picture.Bitmap());
    EXPECT_NE(&bitmap, old);
    EXPECT_TRUE(bitmap.shares_pixels_with(source.Picture.Bitmap()));
    EXPECT_EQ(pane.Picture.Width(), 2);
    EXPECT_EQ(pane.Picture.Height(), 2);
    EXPECT_EQ(bitmap.Canvas().Brush().Color(), clWhite);
    EXPECT_EQ(bitmap.Canvas().CopyMode(), cmSrcCopy);
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 2, 2), picture);
}

TEST_F(PictureTest, ASourceHoldingNothingAndNullptrLeaveNothing) {
    const std::vector<std::pair<const char*, std::function<void(TPicture&)>>> clearings = {
        {"Assign(nullptr)", [](TPicture& p) { p.Assign(nullptr); }},
        {"Assign(an empty picture)",
         [](TPicture& p) {
             // Bitmap() is never called on it, so it holds no graphic at all.
             TPicture empty;
             p.Assign(&empty);
         }},
        {"set_Bitmap(nullptr)", [](TPicture& p) { p.set_Bitmap(nullptr); }},
    };
    for (const auto& [name, clear] : clearings) {
        SCOPED_TRACE(name);
        Pane pane;
        load_colours(pane.Picture.Bitmap(), picture);
        pane.told = 0;
        clear(pane.Picture);
        EXPECT_EQ(pane.told, 1);
        // Graphic() is asked and not Bitmap(), because Bitmap() would make an empty bitmap on the
        // spot and hide that the picture holds nothing.
        EXPECT_EQ(pane.Picture.Graphic(), nullptr);
        EXPECT_EQ(pane.Picture.Width(), 0);
    }
}

TEST_F(PictureTest, ThePictureOfNothingGetsAnEmptyBitmapThatShowsNothing) {
    Pane pane;
    EXPECT_EQ(pane.Picture.Graphic(), nullptr);
    TBitmap& bitmap = pane.Picture.Bitmap();
    EXPECT_EQ(pane.Picture.Graphic(), &bitmap);
    // The bitmap is made at the first call and kept, so a reference taken earlier stays good over
    // later calls.
    EXPECT_EQ(&pane.Picture.Bitmap(), &bitmap);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(pane.told, 0) << "nothing shown changed";

    TBitmap target;
    load_colours(target, picture);
    target.Canvas().Draw(0, 0, pane.Picture.Graphic());
    EXPECT_EQ(pixels_of(target.Canvas(), 2, 2), picture);
}

TEST_F(PictureTest, TheOwnerIsToldOfDrawingButNotOfTransfersOntoTheHandle) {
    Pane pane;
    load_colours(pane.Picture.Bitmap(), picture);
    TCanvas& canvas = pane.Picture.Bitmap().Canvas();
    pane.told = 0;

    // The pixel was clRed and is black afterwards: the transfer reaches the same pixels the canvas
    // reads, yet goes past the canvas and so past OnChange.
    PatBlt(canvas.Handle(), 0, 0, 1, 1, BLACKNESS);
    EXPECT_EQ(pane.told, 0);
    EXPECT_EQ(canvas.Pixels(0, 0), clBlack);

    canvas.FillRect(Rect(0, 0, 1, 1));
    canvas.TextOut(0, 0, "a");
    TBitmap dot;
    load_colours(dot, {{clYellow}});
    canvas.Draw(1, 1, &dot);
    // FillRect, TextOut and Draw report once each, 1 + 1 + 1 = 3.
    EXPECT_EQ(pane.told, 3);

    pane.Picture.Bitmap().SetSize(3, 3);
    pane.Picture.Bitmap().Assign(&dot);
    // Changes made to the bitmap itself also reach the picture's owner, one for SetSize and one
    // for Assign: 3 + 2 = 5.
    EXPECT_EQ(pane.told, 5);
}

TEST_F(PictureTest, LoadingAFileReplacesThePictureOrLeavesItAsItWas) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vcl_picture_test";
    std::filesystem::create_directories(folder);
    // The capital extension is deliberate: loading has to accept it just as it does .bmp.
    const std::string good = (folder / "good.BMP").string();
    const std::string bad = (folder / "bad.bmp").string();
    {
        TBitmap bitmap;
        load_colours(bitmap, picture);
        bitmap.SaveToFile(good);
        std::FILE* file = std::fopen(bad.c_str(), "wb");
        // These 16 bytes start with the right signature but end before a 40-byte info header could
        // follow the 14-byte file header, so the refusal has to come from what lies behind "BM".
        std::fputs("BM not a picture", file);
        std::fclose(file);
    }

    Pane pane;
    pane.Picture.LoadFromFile(good);
    EXPECT_EQ(pane.told, 1);
    EXPECT_EQ(pixels_of(pane.Picture.Bitmap().Canvas(), 2, 2), picture);

    const TBitmap* loaded = &pane.Picture.Bitmap();
    EXPECT_THROW(pane.Picture.LoadFromFile(bad), EInvalidGraphic);
    EXPECT_THROW(pane.Picture.LoadFromFile((folder / "missing.bmp").string()), EReadError);
    // No good.png exists, yet the error is EInvalidGraphic and not the EReadError of a missing
    // file: the extension is judged before the file is opened.
    EXPECT_THROW(pane.Picture.LoadFromFile((folder / "good.png").string()), EInvalidGraphic);
    EXPECT_EQ(pane.told, 1);
    // Each failed load has to throw before it touches the picture, so the count, the bitmap object
    // and its pixels are all those of the good file.
    EXPECT_EQ(&pane.Picture.Bitmap(), loaded);
    EXPECT_EQ(pixels_of(pane.Picture.Bitmap().Canvas(), 2, 2), picture);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace vcl::test

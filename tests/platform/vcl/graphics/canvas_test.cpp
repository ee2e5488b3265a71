// TCanvas, on a bitmap and on a context someone else owns: the handle and what it carries, an
// adopted context taken as it is, reading pixels, Draw with its copy mode and colours, and the
// drawing calls the controls paint with.

#include "graphics_test.h"
#include "platform/vcl/graphics/exceptions.h"

#include <functional>

namespace vcl::test {
namespace {

using CanvasTest = VclTest;
using Pixels = std::vector<std::vector<TColor>>;

const Pixels picture = {{clRed, clLime, clBlue}, {clTeal, clBlack, clWhite}};

// The count covers the whole graphics layer, not one canvas, so the tests compare it with a value
// taken beforehand.
std::size_t live_contexts() {
    return gdi::live_objects(gdi::ObjectKind::DeviceContext);
}

TEST_F(CanvasTest, TheCanvasIsMadeOnFirstUseAndKeptWithItsDefaults) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    // Counted after the pixels are loaded, so that a context made by asking for the canvas, or by
    // reading its font and brush, would show as a difference.
    const std::size_t before = gdi::live_objects();
    TCanvas& canvas = bitmap.Canvas();
    EXPECT_EQ(&bitmap.Canvas(), &canvas);
    EXPECT_EQ(gdi::live_objects(), before) << "a context is made only when needed";
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_EQ(canvas.Font().Color(), clWindowText);
    EXPECT_EQ(canvas.Brush().Color(), clWhite);
    EXPECT_EQ(canvas.Brush().Style(), bsSolid);
    EXPECT_EQ(canvas.CopyMode(), cmSrcCopy);
}

// The font itself is made and selected only once text is measured or drawn: finding its face
// is the dearest thing a context can be given, and the steps' contexts draw no text.
TEST_F(CanvasTest, TheHandleHoldsTheBitmapsPixelsWithTheBrushAndTheFontOnceTextIsMeasured) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    TCanvas& canvas = bitmap.Canvas();
    // The font and brush are changed while there is no context yet, so the values must be kept by
    // the canvas and applied when Handle makes one.
    canvas.Font().set_Color(clMaroon);
    canvas.Brush().set_Color(clBtnFace);
    const std::size_t before = live_contexts();
    const std::size_t fonts = gdi::live_objects(gdi::ObjectKind::Font);

    const HDC context = canvas.Handle();
    EXPECT_EQ(live_contexts(), before + 1);
    EXPECT_EQ(gdi::live_objects(gdi::ObjectKind::Font), fonts) << "a font made for no text";
    // A new context comes with the stock system font selected, so finding it still there shows
    // that the canvas has selected nothing in its place.
    EXPECT_EQ(GetCurrentObject(context, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(canvas.Handle(), context);
    EXPECT_EQ(GetPixel(context, 1, 0), COLORREF(clLime));
    EXPECT_EQ(GetTextColor(context), COLORREF(clMaroon));
    // clBtnFace names a system colour and is no RGB value itself, so the context must receive what
    // the scheme currently gives for it.
    EXPECT_EQ(GetBkColor(context), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetBkMode(context), OPAQUE);
    EXPECT_EQ(GetCurrentObject(context, OBJ_BRUSH), canvas.Brush().Handle());

    // Measuring is what forces the font to be made and selected into the context that already
    // exists, as the next two checks show.
    EXPECT_GT(canvas.TextWidth("0"), 0);
    EXPECT_EQ(gdi::live_objects(gdi::ObjectKind::Font), fonts + 1);
    EXPECT_EQ(GetCurrentObject(context, OBJ_FONT), canvas.Font().Handle());
    EXPECT_EQ(GetTextColor(context), COLORREF(clMaroon)) << "selecting the font kept the colour";
}

// What a caller sets directly on the context stays until the canvas's own font or brush
// changes: the mask step of the program sets a background colour and then reads the handle
// again.
TEST_F(CanvasTest, WhatACallerSetsOnTheHandleStaysUntilTheBrushOrFontChanges) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    TCanvas& canvas = bitmap.Canvas();
    const HDC context = canvas.Handle();
    // Teal and red differ from the white and the window-text colour that the canvas would apply by
    // itself, so the checks below can tell whether reading the handle again put those back.
    SetBkColor(context, COLORREF(clTeal));
    SetTextColor(context, COLORREF(clRed));
    (void)canvas.Handle();
    EXPECT_EQ(GetBkColor(context), COLORREF(clTeal));
    EXPECT_EQ(GetTextColor(context), COLORREF(clRed));

    const std::size_t brushes = gdi::live_objects(gdi::ObjectKind::Brush);
    // The changes are applied to the context already handed out: after the next read of the
    // handle, the checks go on using the old HDC.
    canvas.Brush().set_Color(clNavy);
    canvas.Font().set_Color(clGreen);
    (void)canvas.Handle();
    EXPECT_EQ(GetBkColor(context), COLORREF(clNavy));
    EXPECT_EQ(GetTextColor(context), COLORREF(clGreen));
    EXPECT_EQ(GetCurrentObject(context, OBJ_BRUSH), canvas.Brush().Handle());
    EXPECT_EQ(gdi::live_objects(gdi::ObjectKind::Brush), brushes) << "the old brush is deleted";
}

TEST_F(CanvasTest, AnAdoptedContextIsTakenAsItIsAndReadThrough) {
    TBitmap original;
    load_colours(original, picture);
    TBitmap bitmap;
    // The bitmap shares its pixels with the original, so a private copy made during adoption or
    // reading would be noticed.
    bitmap.Assign(&original);
    int changes_reported = 0;
    bitmap.OnChange = [&](TObject*) { ++changes_reported; };

    const HDC mask = make_surface(3, 2, 1);
    // The surface becomes all 1 bits except for one 0 bit at (1, 0), a pattern that can't be
    // confused with the picture stored in the bitmap.
    fill(mask, Rect(0, 0, 3, 2), RGB(255, 255, 255));
    fill(mask, Rect(1, 0, 2, 1), RGB(0, 0, 0));
    // These are set before the adoption and differ from the canvas's own colours, so applying the
    // canvas's brush or font at that point would overwrite them and fail the checks below.
    SetBkColor(mask, COLORREF(clTeal));
    SetTextColor(mask, COLORREF(clRed));
    const HGDIOBJ brush = GetCurrentObject(mask, OBJ_BRUSH);

    bitmap.Canvas().set_Handle(mask);
    EXPECT_TRUE(bitmap.shares_pixels_with(original));
    EXPECT_EQ(changes_reported, 0);
    EXPECT_EQ(GetBkColor(mask), COLORREF(clTeal));
    EXPECT_EQ(GetTextColor(mask), COLORREF(clRed));
    EXPECT_EQ(GetCurrentObject(mask, OBJ_BRUSH), brush);
    // Pixels reads through the adopted context: (1, 0) is black as in the mask, where the stored
    // picture has lime.
    EXPECT_EQ(pixels_of(bitmap.Canvas(), 3, 2),
              (Pixels{{clWhite, clBlack, clWhite}, {clWhite, clWhite, clWhite}}));
    EXPECT_TRUE(bitmap.shares_pixels_with(original));
}

// Drawing a bitmap whose canvas adopted a 1-bit surface shows that surface, its 0 bits in the
// destination's text colour and its 1 bits in its background colour: the stored pixels are
// not what is drawn.
TEST_F(CanvasTest, DrawingABitmapShowsTheSurfaceItsCanvasAdopted) {
    TBitmap masked;
    load_colours(masked, picture);
    const HDC mask = make_surface(3, 2, 1);
    fill(mask, Rect(0, 0, 3, 2), RGB(255, 255, 255));
    // Row 1 of the surface now holds the bits 0, 0, 1, and row 0 holds only 1 bits.
    fill(mask, Rect(0, 1, 2, 2), RGB(0, 0, 0));
    masked.Canvas().set_Handle(mask);

    TBitmap target;
    target.SetSize(3, 2);
    // The colours must come from the canvas drawn on, not from the one that adopted the surface.
    // Row 1 therefore comes out red, red, yellow, and row 0 all yellow.
    target.Canvas().Font().set_Color(clRed);
    target.Canvas().Brush().set_Color(clYellow);
    target.Canvas().Draw(0, 0, &masked);
    EXPECT_EQ(pixels_of(target.Canvas(), 3, 2),
              (Pixels{{clYellow, clYellow, clYellow}, {clRed, clRed, clYellow}}));
}

TEST_F(CanvasTest, AnAdoptedContextGoesWithItsBitmapWhenReplacedOrReleased) {
    const std::size_t before = gdi::live_objects();
    {
        TBitmap bitmap;
        load_colours(bitmap, picture);
        // Taken with the picture loaded and no context made, this is the level to which the count
        // must return once an adopted surface is gone.
        const std::size_t with_pixels = gdi::live_objects();
        bitmap.Canvas().set_Handle(make_surface(2, 2, 1));
        bitmap.Canvas().set_Handle(make_surface(2, 2, 1));
        // One surface counts as two objects, its context and its bitmap. Two surfaces were handed
        // over, so a difference of 2 rather than 4 means that the second replaced and freed the
        // first.
        EXPECT_EQ(gdi::live_objects(), with_pixels + 2) << "the first surface went";
        bitmap.Canvas().set_Handle(make_surface(2, 2, 1));
        load_colours(bitmap, picture);
        EXPECT_EQ(gdi::live_objects(), with_pixels) << "new pixels let the surface go";
        EXPECT_EQ(pixels_of(bitmap.Canvas(), 3, 2), picture);
        // This last surface is left in place so that the bitmap's destructor has one to free; the
        // check after the block covers it.
        bitmap.Canvas().set_Handle(make_surface(2, 2, 1));
    }
    EXPECT_EQ(gdi::live_objects(), before);
}

TEST_F(CanvasTest, DrawTransfersWithTheCopyMode) {
    // Destination and source chosen so that each operation gives a different result.
    constexpr COLORREF destination = 0x336699;
    // With these two values the results are 0x036009 for and, 0x3FF69F for or, 0x3C9696 for
    // exclusive or and 0xF00FF0 for the inverted source. They all differ from each other, from
    // both inputs and from white, so a mode mapped to the wrong operation is caught.
    constexpr COLORREF source = 0x0FF00F;
    const struct {
        const char* name;
        TCopyMode mode;
        COLORREF expected;
    } cases[] = {
        {"cmSrcCopy", cmSrcCopy, source},
        {"cmSrcAnd", cmSrcAnd, destination & source},
        {"cmSrcPaint", cmSrcPaint, destination | source},
        {"cmSrcInvert", cmSrcInvert, destination ^ source},
        {"cmNotSrcCopy", cmNotSrcCopy, ~source & 0xFFFFFF},
        {"cmWhiteness", cmWhiteness, 0xFFFFFF},
    };
    TBitmap dot;
    // The source is one pixel wide and two high. Drawn at (1, 1) on a 3 by 3 target it covers just
    // (1, 1) and (1, 2), so the pixels around it also show a wrong position or extent.
    load_colours(dot, {{TColor(source)}, {TColor(source)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap target;
        // The target is rebuilt for each case because its pixels are an operand of the transfer,
        // and the previous case has changed them.
        load_colours(target,
                     Pixels(3, {TColor(destination), TColor(destination), TColor(destination)}));
        target.Canvas().set_CopyMode(c.mode);
        target.Canvas().Draw(1, 1, &dot);
        const TColor d = TColor(destination);
        const TColor e = TColor(c.expected);
        EXPECT_EQ(pixels_of(target.Canvas(), 3, 3), (Pixels{{d, d, d}, {d, e, d}, {d, e, d}}));
    }
}

TEST_F(CanvasTest, DrawSetsTheColoursFromBrushAndFontAndReportsOnce) {
    TBitmap mono;
    load_mono(mono, {"#."});
    TBitmap original;
    load_colours(original, {{clNavy, clNavy}});
    TBitmap target;
    target.Assign(&original);
    int changes_reported = 0;
    target.OnChange = [&](TObject*) { ++changes_reported; };
    // Taking the handle gives the target its private pixels before the drawing. OnChange is
    // already set, so the single change counted below also shows that handing out the handle
    // reports nothing.
    const HDC context = target.Canvas().Handle();
    // Both colours are made teal behind the canvas's back. Unlike a mere read of the handle, Draw
    // must put its own brush and font colours back, or both pixels of the 1-bit picture would come
    // out teal.
    SetBkColor(context, COLORREF(clTeal));
    SetTextColor(context, COLORREF(clTeal));

    target.Canvas().Draw(0, 0, &mono);
    EXPECT_EQ(changes_reported, 1);
    EXPECT_EQ(GetBkColor(context), COLORREF(clWhite));
    EXPECT_EQ(GetTextColor(context), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(pixels_of(target.Canvas(), 2, 1), (Pixels{{clBlack, clWhite}}));
    // The target began as a copy of this bitmap, whose pixels must not follow the drawing.
    EXPECT_EQ(pixels_of(original.Canvas(), 2, 1), (Pixels{{clNavy, clNavy}}));
}

// The 0 bits of a 1-bit picture follow the window-text colour of the scheme at the time of
// drawing, on a bitmap as on a paint context painted through a canvas that does not own it.
TEST_F(CanvasTest, OneBitPicturesTakeTheWindowTextColourOfTheMoment) {
    TBitmap mono;
    load_mono(mono, {"#.", ".#"});
    // The scheme is changed before the target exists, and the target's font is never touched: its
    // default clWindowText must be looked up when drawing, giving 200, 0, 0 instead of black for
    // the 0 bits.
    gdi::set_system_colour(COLOR_WINDOWTEXT, RGB(200, 0, 0));
    const TColor text = TColor(RGB(200, 0, 0));
    const Pixels expected = {{text, clWhite}, {clWhite, text}};

    TBitmap target;
    target.SetSize(2, 2);
    target.Canvas().Draw(0, 0, &mono);
    EXPECT_EQ(pixels_of(target.Canvas(), 2, 2), expected);

    const HDC paint = make_surface(2, 2, 32);
    {
        // The canvas lives in its own block so that it has let go of the context before
        // delete_surface destroys it.
        TCanvas canvas;
        canvas.set_Handle(paint);
        canvas.Draw(0, 0, &mono);
        EXPECT_EQ(pixels_of(canvas, 2, 2), expected);
    }
    delete_surface(paint);
}

// A canvas that belongs to no bitmap only borrows its context, whereas a bitmap's canvas frees the
// one it adopted. The caller must therefore still delete the surface, and must find its own brush
// and font selected again.
TEST_F(CanvasTest, APlainCanvasNeverDeletesThePaintContextAndGivesBackWhatItSelected) {
    const HDC paint = make_surface(4, 4, 32);
    const HGDIOBJ brush = GetCurrentObject(paint, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(paint, OBJ_FONT);
    {
        TCanvas canvas;
        // Without a bitmap the canvas has nothing from which to make a context, so drawing before
        // set_Handle is an error.
        EXPECT_THROW(canvas.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
        canvas.set_Handle(paint);
        canvas.Brush().set_Color(clRed);
        canvas.FillRect(Rect(0, 0, 2, 2));
        // Drawing text is what makes the canvas select its font. Without this call the font would
        // never be replaced, and the check after the block would prove nothing.
        canvas.TextOut(0, 0, "é");
        EXPECT_EQ(GetPixel(paint, 1, 1), COLORREF(clRed));
    }
    // The canvas is gone here. Had it left its own brush or font selected, the context would be
    // holding an object that belonged to the canvas.
    EXPECT_EQ(GetCurrentObject(paint, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(paint, OBJ_FONT), font);
    EXPECT_EQ(GetPixel(paint, 1, 1), COLORREF(clRed)) << "the context is still alive";
    delete_surface(paint);
}

// The technique the program teaches, through the canvas alone: a 1-bit mask made from the key
// colour, the background ANDed with it, then the sprite (the picture with a black background)
// ORed in.
TEST_F(CanvasTest, TheMaskAndTwoTransfersDrawAPictureTransparently) {
    constexpr TColor paper = 0x3A6B8C;
    TBitmap background;
    load_colours(background, {{paper, paper, paper, paper}});
    TBitmap source;
    load_colours(source, {{clTeal, clRed, clTeal, clYellow}});

    TBitmap mask;
    mask.SetSize(4, 1);
    const HDC mask_context = make_surface(4, 1, 1);
    const HDC source_context = source.Canvas().Handle();
    // A transfer from colour to 1 bit turns pixels equal to the source's background colour into 1
    // and the others into 0. The key colour must be set before the transfer; teal, red, teal,
    // yellow then gives 1, 0, 1, 0.
    SetBkColor(source_context, COLORREF(clTeal));
    BitBlt(mask_context, 0, 0, 4, 1, source_context, 0, 0, SRCCOPY);
    // From here the mask bitmap owns this context, which is why the test never deletes it.
    mask.Canvas().set_Handle(mask_context);

    TBitmap sprite;
    sprite.Assign(&source);
    // White for the 0 bits and black for the 1 bits reverse the usual colours. ANDing with white
    // keeps a pixel and with black clears it, so the sprite becomes black, red, black, yellow.
    sprite.Canvas().Font().set_Color(clWhite);
    sprite.Canvas().Brush().set_Color(clBlack);
    sprite.Canvas().set_CopyMode(cmSrcAnd);
    sprite.Canvas().Draw(0, 0, &mask); // the key colour's pixels black, the others kept

    TBitmap result;
    result.Assign(&background);
    // The brush keeps its default white, so here the 1 bits keep the background and the 0 bits
    // clear it: paper, black, paper, black. These holes are exactly where the sprite has its
    // colours.
    result.Canvas().Font().set_Color(clBlack);
    result.Canvas().set_CopyMode(cmSrcAnd);
    result.Canvas().Draw(0, 0, &mask);
    // ORing with black changes nothing, so the paper survives where the sprite is black and the
    // sprite's colours fill the holes. The AND must come first: red ORed straight onto the paper
    // would mix with it.
    result.Canvas().set_CopyMode(cmSrcPaint);
    result.Canvas().Draw(0, 0, &sprite);

    EXPECT_EQ(pixels_of(result.Canvas(), 4, 1), (Pixels{{paper, clRed, paper, clYellow}}));
    // Sprite and result began as copies of the source and the background, so these two checks show
    // that the drawing went to private pixels.
    EXPECT_EQ(pixels_of(background.Canvas(), 4, 1), (Pixels{{paper, paper, paper, paper}}));
    EXPECT_EQ(pixels_of(source.Canvas(), 4, 1), (Pixels{{clTeal, clRed, clTeal, clYellow}}));
}

// Each drawing call changes exactly its pixels on a white 6 by 6 bitmap, and reports each
// call once.
TEST_F(CanvasTest, DrawingCallsKeepToTheirPixelsAndReportEachCall) {
    const struct {
        const char* name;
        std::function<void(TCanvas&)> draw;
        int calls;
        std::vector<std::string> expected; // '#' black, '.' white
    } cases[] = {
        {"FillRect",
         [](TCanvas& c) {
             c.Brush().set_Color(clBlack);
             // The right and bottom edges are excluded: this rectangle covers columns 1 and 2 and
             // rows 1 to 3.
             c.FillRect(Rect(1, 1, 3, 4));
         },
         1,
         {"......", ".##...", ".##...", ".##...", "......", "......"}},
        {"FillRect with a clear brush",
         [](TCanvas& c) {
             c.Brush().set_Style(bsClear);
             // A clear brush paints nothing, yet the call still counts as one change.
             c.FillRect(Rect(1, 1, 3, 4));
         },
         1,
         {"......", "......", "......", "......", "......", "......"}},
        {"FrameRect",
         [](TCanvas& c) {
             c.Brush().set_Color(clBlack);
             // The frame is one pixel thick, drawn with the brush and not the pen, and lies inside
             // the rectangle: columns 1 to 4 and rows 1 to 3.
             c.FrameRect(Rect(1, 1, 5, 4));
         },
         1,
         {"......", ".####.", ".#..#.", ".####.", "......", "......"}},
        {"DrawFocusRect",
         [](TCanvas& c) { c.DrawFocusRect(Rect(0, 0, 5, 4)); },
         1,
         {"#.#.#.", "......", "#...#.", ".#.#..", "......", "......"}},
        {"DrawFocusRect twice",
         [](TCanvas& c) {
             // Each call inverts the border pixels whose x + y is even, as the single call above
             // shows, so a second identical call restores them. Both are reported although the
             // picture ends as it began.
             c.DrawFocusRect(Rect(0, 0, 5, 4));
             c.DrawFocusRect(Rect(0, 0, 5, 4));
         },
         2,
         {"......", "......", "......", "......", "......", "......"}},
        {"LineTo",
         [](TCanvas& c) {
             // A line leaves out its end point and moves the pen there. The first stops at x = 3,
             // and the corner (4, 1) is drawn by the second, which starts on it and stops at y =
             // 4.
             c.MoveTo(0, 1);
             c.LineTo(4, 1);
             c.LineTo(4, 5);
             // MoveTo draws nothing and isn't reported, so the five calls of this case count as
             // three. The diagonal sets (0, 2), (1, 3) and (2, 4), again without its end.
             c.MoveTo(0, 2);
             c.LineTo(3, 5);
         },
         3,
         {"......", "#####.", "#...#.", ".#..#.", "..#.#.", "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        bitmap.SetSize(6, 6);
        int changes_reported = 0;
        // The handler is set after SetSize, so that sizing the bitmap isn't counted among the
        // drawing calls.
        bitmap.OnChange = [&](TObject*) { ++changes_reported; };
        c.draw(bitmap.Canvas());
        EXPECT_EQ(changes_reported, c.calls);
        const Pixels pixels = pixels_of(bitmap.Canvas(), 6, 6);
        for (std::size_t y = 0; y < 6; ++y) {
            for (std::size_t x = 0; x < 6; ++x)
                EXPECT_EQ(pixels[y][x], c.expected[y][x] == '#' ? clBlack : clWhite)
                    << "at " << x << ", " << y;
        }
    }
}

TEST_F(CanvasTest, EllipsesFillWithTheBrushAndOutlineWithThePen) {
    TBitmap bitmap;
    bitmap.SetSize(9, 9);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().set_Color(clBlack);
    canvas.Pen().set_Width(0);
    canvas.Ellipse(0, 0, 9, 9);
    EXPECT_EQ(canvas.Pixels(4, 4), clBlack);
    EXPECT_EQ(canvas.Pixels(0, 0), clWhite) << "the corners lie outside the ellipse";
    EXPECT_EQ(canvas.Pixels(8, 8), clWhite);

    // The bitmap is whitened again before the outline is tested. This must happen before the brush
    // is made clear, since a clear brush would fill nothing and leave the black ellipse.
    canvas.Brush().set_Color(clWhite);
    canvas.FillRect(Rect(0, 0, 9, 9));
    canvas.Brush().set_Style(bsClear);
    canvas.Pen().set_Width(1);
    canvas.Pen().set_Color(clRed);
    canvas.Ellipse(Rect(0, 0, 9, 9));
    EXPECT_EQ(canvas.Pixels(4, 4), clWhite) << "a clear brush leaves the inside";
    // Only the balance of the channels is checked, so an outline pixel blended with the white
    // around it passes. An untouched white pixel has red equal to green and fails.
    const COLORREF edge = COLORREF(canvas.Pixels(4, 0));
    EXPECT_GT(GetRValue(edge), GetGValue(edge)) << "the outline is red";
}

TEST_F(CanvasTest, TextIsDrawnInTheFontColourWithinItsExtent) {
    TBitmap bitmap;
    bitmap.SetSize(40, 30);
    TCanvas& canvas = bitmap.Canvas();
    // In Win32 a negative height asks for the size of the characters without the internal leading,
    // so the measured line must be at least 16 high.
    canvas.Font().set_Height(-16);
    canvas.Font().set_Color(clRed);
    canvas.Brush().set_Style(bsClear);
    const TSize extent = canvas.TextExtent("Bé");
    EXPECT_GT(extent.cx, 8);
    EXPECT_GE(extent.cy, 16);
    EXPECT_EQ(canvas.TextWidth("Bé"), extent.cx);
    EXPECT_EQ(canvas.TextHeight("Bé"), extent.cy);

    canvas.TextOut(2, 3, "Bé");
    int red = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const TColor pixel = canvas.Pixels(x, y);
            // The box starts at the point given to TextOut and excludes its right and bottom
            // edges, so it is exactly the measured extent. A pixel changed outside it means that
            // measuring and drawing disagree.
            const bool inside = x >= 2 && x < 2 + extent.cx && y >= 3 && y < 3 + extent.cy;
            if (!inside) {
                EXPECT_EQ(pixel, clWhite) << "at " << x << ", " << y;
            }
            // Only pixels of the pure font colour are counted; others inside the box may take any
            // value, such as a blend at the edge of a glyph.
            red += pixel == clRed;
        }
    }
    // Without this count, a TextOut that drew nothing would pass, as all the pixels outside the
    // box would still be white.
    EXPECT_GT(red, 10);
}

} // namespace
} // namespace vcl::test

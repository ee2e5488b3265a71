// The contexts a bitmap canvas makes for its own pixels are lent for one message: after
// release_bitmap_contexts nothing a caller set on them remains, the drawing stays in the
// pixels, and the next use makes a context with the canvas's font and brush again. Adopted
// contexts stay. And the two failures of the graphics layer reach the caller as the program's
// messages, leaving everything as it was.

#include "graphics_test.h"
#include "platform/vcl/graphics/exceptions.h"

#include <functional>

namespace vcl::test {
namespace {

using BitmapContextsTest = VclTest;
using Pixels = std::vector<std::vector<TColor>>;

const Pixels picture = {{clRed, clLime}, {clTeal, clBlack}};

std::size_t live_contexts() {
    return gdi::live_objects(gdi::ObjectKind::DeviceContext);
}

TEST_F(BitmapContextsTest, WhatACallerSetOnAContextDoesNotOutlastTheMessage) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().set_Color(clYellow);
    const std::size_t before = live_contexts();

    const HDC context = canvas.Handle();
    SetBkColor(context, COLORREF(clTeal));
    SetTextColor(context, COLORREF(clTeal));
    SelectObject(context, GetStockObject(BLACK_BRUSH));
    PatBlt(context, 0, 0, 1, 1, PATCOPY); // with the brush the caller selected
    EXPECT_EQ(live_contexts(), before + 1);

    release_bitmap_contexts();
    EXPECT_EQ(live_contexts(), before);
    EXPECT_FALSE(canvas.HandleAllocated());
    EXPECT_EQ(pixels_of(canvas, 2, 2), (Pixels{{clBlack, clLime}, {clTeal, clBlack}}))
        << "the drawing stays in the pixels";

    const HDC again = canvas.Handle();
    EXPECT_EQ(GetBkColor(again), COLORREF(clYellow));
    EXPECT_EQ(GetTextColor(again), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetCurrentObject(again, OBJ_BRUSH), canvas.Brush().Handle());
    // The font waits for text, as on the first context.
    EXPECT_EQ(GetCurrentObject(again, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    (void)canvas.TextWidth("0");
    EXPECT_EQ(GetCurrentObject(again, OBJ_FONT), canvas.Font().Handle());
    canvas.FillRect(Rect(1, 1, 2, 2));
    EXPECT_EQ(canvas.Pixels(1, 1), clYellow);
}

TEST_F(BitmapContextsTest, AdoptedContextsSurviveTheMessage) {
    TBitmap bitmap;
    load_colours(bitmap, picture);
    const HDC mask = make_surface(2, 2, 1);
    fill(mask, Rect(0, 0, 2, 2), RGB(0, 0, 0));
    bitmap.Canvas().set_Handle(mask);
    TBitmap other;
    load_colours(other, picture);
    (void)other.Canvas().Handle();
    const std::size_t before = live_contexts();

    release_bitmap_contexts();
    EXPECT_EQ(live_contexts(), before - 1) << "only the own context went";
    EXPECT_EQ(bitmap.Canvas().Handle(), mask);
    EXPECT_EQ(bitmap.Canvas().Pixels(0, 0), clBlack);
}

// A copy's pixels are drawn from the context that holds them, and releasing that context
// must leave the copy drawable.
TEST_F(BitmapContextsTest, SharedPixelsStayDrawableAcrossTheRelease) {
    TBitmap original;
    load_colours(original, picture);
    (void)original.Canvas().Handle();
    TBitmap copy;
    copy.Assign(&original);
    release_bitmap_contexts();

    TBitmap target;
    target.SetSize(2, 2);
    target.Canvas().Draw(0, 0, &copy);
    EXPECT_EQ(pixels_of(target.Canvas(), 2, 2), picture);
    (void)original.Canvas().Handle();
    target.Canvas().Draw(0, 0, &copy);
    EXPECT_EQ(pixels_of(target.Canvas(), 2, 2), picture);
}

// Each failure is tried on a bitmap sharing its pixels with another: afterwards both are as
// they were, nothing was reported or leaked, and the operation works once the layer can
// allocate again.
TEST_F(BitmapContextsTest, FailuresOfTheGraphicsLayerLeaveEverythingAsItWas) {
    const struct {
        const char* name;
        gdi::Resource resource;
        int skip; // allocations of the resource that succeed before the failing one
        std::function<void(TBitmap&)> operation;
        const char* message;
    } cases[] = {
        {"a context for the handle", gdi::Resource::DeviceContext, 0,
         [](TBitmap& b) { (void)b.Canvas().Handle(); },
         "Les canevas ne permettent pas de dessiner"},
        {"a context to draw on", gdi::Resource::DeviceContext, 0,
         [](TBitmap& b) { b.Canvas().FillRect(Rect(0, 0, 1, 1)); },
         "Les canevas ne permettent pas de dessiner"},
        // The target's context is made first; the bitmap has none, so a scratch one is needed.
        {"a context to draw from", gdi::Resource::DeviceContext, 1,
         [](TBitmap& b) {
             TBitmap target;
             target.SetSize(2, 2);
             target.Canvas().Draw(0, 0, &b);
         },
         "Les canevas ne permettent pas de dessiner"},
        {"a private copy", gdi::Resource::BitmapPixels, 0,
         [](TBitmap& b) { b.Canvas().FillRect(Rect(0, 0, 1, 1)); }, "Plus de ressources système"},
        {"a brush", gdi::Resource::Brush, 0,
         [](TBitmap& b) { b.Canvas().FillRect(Rect(0, 0, 1, 1)); }, "Plus de ressources système"},
        {"a font", gdi::Resource::Font, 0, [](TBitmap& b) { b.Canvas().TextOut(0, 0, "a"); },
         "Plus de ressources système"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap original;
        load_colours(original, picture);
        TBitmap bitmap;
        bitmap.Assign(&original);
        int changes_reported = 0;
        bitmap.OnChange = [&](TObject*) { ++changes_reported; };
        const std::size_t before = gdi::live_objects();

        gdi::fail_allocation(c.resource, c.skip);
        try {
            c.operation(bitmap);
            ADD_FAILURE() << "no failure";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
            EXPECT_EQ(std::string(error.what()), c.message);
            const bool out_of_resources = dynamic_cast<const EOutOfResources*>(&error) != nullptr;
            EXPECT_EQ(out_of_resources, c.resource != gdi::Resource::DeviceContext);
        }
        gdi::disarm_faults();
        EXPECT_EQ(changes_reported, 0);
        EXPECT_EQ(pixels_of(bitmap.Canvas(), 2, 2), picture);
        EXPECT_EQ(pixels_of(original.Canvas(), 2, 2), picture);
        if (c.resource != gdi::Resource::Brush && c.resource != gdi::Resource::Font) {
            EXPECT_TRUE(bitmap.shares_pixels_with(original));
            EXPECT_EQ(gdi::live_objects(), before);
        }
        c.operation(bitmap);
    }
}

} // namespace
} // namespace vcl::test

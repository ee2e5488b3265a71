// The panes as the compositing steps use them: given a copy of A or Fond, cleared, asked for
// their bitmap, given pictures of other sizes and drawn on; and what the window shows of each.

#include "window_checks.h"

#include <string>

namespace panes::test {
namespace {

class Panes : public testing::Test {
protected:
    ProgramWindow window;
    TForm1& form = window.form();
};

TEST_F(Panes, ClearingAShowingPaneKeepsItsPlaceAndShowsItsDigitAgain) {
    for (const auto& [pane_of, digit_of] : result_panes) {
        TImage& pane = *(form.*pane_of);
        SCOPED_TRACE(pane.Name());
        const Bounds place = bounds_of(pane);
        window.handle([&] { pane.Picture().Assign(&form.Fond->Picture()); });
        EXPECT_TRUE(shows_picture(window, pane));

        window.handle([&] { pane.set_Picture(nullptr); });
        EXPECT_EQ(pane.Picture().Graphic(), nullptr);
        EXPECT_EQ(bounds_of(pane), place);
        EXPECT_TRUE(shows_digit(window, pane, *(form.*digit_of)));
    }
}

TEST_F(Panes, AnEmptyPaneAskedForItsBitmapGetsAnEmptyOneAndStillShowsItsDigit) {
    TImage& pane = *form.Image3;
    const Bounds place = bounds_of(pane);
    const vcl::TBitmap* bitmap = nullptr;
    window.handle([&] { bitmap = &pane.Picture().Bitmap(); });
    EXPECT_EQ(pane.Picture().Graphic(), bitmap);
    EXPECT_EQ(bitmap->Width(), 0);
    EXPECT_EQ(bitmap->Height(), 0);
    EXPECT_EQ(bounds_of(pane), place);
    window.expose();
    EXPECT_TRUE(shows_digit(window, pane, *form.Label3));
}

// Pane 2 stands at (8, 384), pane 3 right of it from x = 208 and the client area ends at
// y = 587: these sizes stay clear of both, so nothing else paints over the picture. Each
// picture replaces a copy of A, so what shows of A after a smaller one proves that the old
// rectangle was not repainted.
TEST_F(Panes, APictureOfAnotherSizeResizesThePaneFromItsTopLeft) {
    struct Case {
        int width, height;
        Bounds expected;
    };
    const Case cases[] = {
        {200, 200, {8, 384, 200, 200}}, // larger
        {200, 100, {8, 384, 200, 100}}, // wider and lower
        {60, 40, {8, 384, 60, 40}},     // smaller
        {1, 1, {8, 384, 1, 1}},
        {0, 50, {8, 384, 192, 192}}, // empty: the pane keeps A's size
        {50, 0, {8, 384, 192, 192}},
    };
    TImage& pane = *form.Image2;
    const vcl::TRect digit = form.Label2->BoundsRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        window.handle([&] { pane.Picture().Assign(&form.A->Picture()); });
        window.handle([&] {
            vcl::TBitmap bitmap; // white
            bitmap.SetSize(c.width, c.height);
            pane.Picture().set_Bitmap(&bitmap);
        });
        EXPECT_EQ(bounds_of(pane), c.expected);

        const vcl::TRect area = vcl::Bounds(8, 384, 200, 200);
        EXPECT_TRUE(shows(window, area, [&](int x, int y) -> std::optional<COLORREF> {
            if (x < c.width && y < c.height)
                return white;
            if (contains(digit, area.left + x, area.top + y))
                return std::nullopt;
            return window_colour();
        }));
    }
}

// At 120 dpi the window's "0" is 28 pixels high instead of 23, and every control's edges are
// scaled by 28/23; the pictures are not.
TEST(ScaledPanes, ComeBackToTheirPicturesSizeOnTheNextChange) {
    ProgramWindow window(120);
    TForm1& form = window.form();
    EXPECT_EQ(bounds_of(*form.A), (Bounds{10, 224, 233, 234}));
    EXPECT_EQ(bounds_of(*form.Image1), (Bounds{253, 224, 234, 234}));
    EXPECT_EQ(form.A->Picture().Width(), 192);
    EXPECT_EQ(form.A->Picture().Height(), 192);

    window.handle([&] { form.A->Picture().Bitmap().Canvas().set_Pixels(0, 0, vcl::clTeal); });
    EXPECT_EQ(bounds_of(*form.A), (Bounds{10, 224, 192, 192}));
    window.handle([&] { form.Image1->Picture().Assign(&form.A->Picture()); });
    EXPECT_EQ(bounds_of(*form.Image1), (Bounds{253, 224, 192, 192}));
}

// Steps 2 to 4 copy A or Fond into a result pane and draw on the copy, through the canvas's
// operations or straight on its context; A and Fond must stay as stored, on screen too. The
// canvas's operations repaint the pane by themselves, drawing on the context does not.
TEST_F(Panes, DrawingOnACopyLeavesTheSourceAsItWas) {
    enum class Route : bool { CanvasOperation, OnTheContext };
    struct Case {
        TImage* TForm1::*source;
        Route route;
    };
    const Case cases[] = {{&TForm1::A, Route::CanvasOperation},
                          {&TForm1::A, Route::OnTheContext},
                          {&TForm1::Fond, Route::CanvasOperation},
                          {&TForm1::Fond, Route::OnTheContext}};
    TImage& copy = *form.Image2;
    for (const Case& c : cases) {
        TImage& source = *(form.*c.source);
        SCOPED_TRACE(source.Name() + (c.route == Route::OnTheContext ? " on the context" : ""));
        const Expected stored = snapshot(source.Picture());

        window.handle([&] {
            copy.Picture().Assign(&source.Picture());
            vcl::TCanvas& canvas = copy.Picture().Bitmap().Canvas();
            if (c.route == Route::CanvasOperation) {
                canvas.Brush().set_Color(vcl::clBlack);
                canvas.FillRect(vcl::Rect(0, 0, 192, 192));
            } else {
                PatBlt(canvas.Handle(), 0, 0, 192, 192, BLACKNESS);
            }
        });
        if (c.route == Route::OnTheContext)
            window.expose();
        EXPECT_TRUE(shows(window, copy.BoundsRect(), filled(black)));
        EXPECT_TRUE(holds(source.Picture(), stored));
        EXPECT_TRUE(shows(window, source.BoundsRect(), stored));
    }
}

} // namespace
} // namespace panes::test

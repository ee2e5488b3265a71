// What the window shows of its labels and panes: the first screen, the painting order that
// lets a digit show exactly while its pane is empty, and 1-bit pictures such as the mask.

#include "platform/gdi/system_colours.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "window_checks.h"

#include <string>
#include <tuple>

namespace panes::test {
namespace {

constexpr COLORREF teal = RGB(0, 128, 128);

TEST(FirstScreen, ShowsThePicturesAndTheFourDigitsInTheirPlaces) {
    ProgramWindow window;
    TForm1& form = window.form();
    const std::pair<const vcl::TControl*, Bounds> places[] = {
        {form.Label1, {304, 256, 11, 23}},   {form.Label2, {96, 472, 11, 23}},
        {form.Label3, {296, 464, 11, 23}},   {form.Label4, {504, 456, 11, 23}},
        {form.A, {8, 184, 192, 192}},        {form.Fond, {408, 184, 192, 192}},
        {form.Image1, {208, 184, 192, 192}}, {form.Image2, {8, 384, 192, 192}},
        {form.Image3, {208, 384, 192, 192}}, {form.Image4, {408, 384, 192, 192}},
    };
    for (const auto& [control, place] : places)
        EXPECT_EQ(bounds_of(*control), place) << control->Name();

    EXPECT_TRUE(shows_picture(window, *form.A));
    EXPECT_TRUE(shows_picture(window, *form.Fond));
    // The key colour at A's corners and the paper's own colours at Fond's, as stored.
    const std::tuple<int, int, COLORREF> corners[] = {
        {8, 184, teal},
        {199, 184, teal},
        {8, 375, teal},
        {199, 375, teal},
        {408, 184, RGB(188, 154, 116)},
        {599, 184, RGB(189, 154, 116)},
        {408, 375, RGB(155, 121, 86)},
        {599, 375, RGB(180, 145, 107)},
    };
    for (const auto& [x, y, colour] : corners)
        EXPECT_EQ(window.shown(x, y), colour) << x << ", " << y;

    for (const auto& [pane, digit] : result_panes) {
        EXPECT_EQ((form.*pane)->Picture().Graphic(), nullptr);
        EXPECT_TRUE(shows_digit(window, *(form.*pane), *(form.*digit)));
    }
    // The window's colour in the 8-pixel margins round the selector and between the panes.
    const vcl::TRect margins[] = {
        vcl::Rect(0, 0, 612, 8),       vcl::Rect(0, 0, 8, 587),       vcl::Rect(601, 0, 612, 587),
        vcl::Rect(0, 177, 612, 184),   vcl::Rect(0, 376, 612, 384),   vcl::Rect(0, 576, 612, 587),
        vcl::Rect(200, 184, 208, 576), vcl::Rect(400, 184, 408, 576), vcl::Rect(600, 184, 612, 576),
    };
    for (const vcl::TRect& margin : margins)
        EXPECT_TRUE(shows(window, margin, filled(window_colour())));
    // The selector's frame runs along the edges of its rectangle, (8, 8) to (601, 177): its
    // sides and bottom are straight lines of one colour, clear of the caption and the corners.
    const vcl::TRect frame_lines[] = {vcl::Rect(8, 40, 9, 170), vcl::Rect(600, 40, 601, 170),
                                      vcl::Rect(16, 176, 592, 177)};
    for (const vcl::TRect& line : frame_lines) {
        const COLORREF colour = window.shown(line.left, line.top);
        EXPECT_NE(colour, window_colour()) << "frame line at " << line.left << ", " << line.top;
        EXPECT_TRUE(shows(window, line, filled(colour)));
    }
}

// Labels are painted before the panes, so a result pane holding its 192 by 192 picture hides
// its digit completely and an empty one lets it show. Filled one by one and emptied again,
// every result pane must show exactly one of the two in every repaint: the one after the
// change, one of the whole window, and one of the digits' rectangles only.
TEST(PaintingOrder, DigitsShowExactlyWhileTheirPanesAreEmpty) {
    ProgramWindow window;
    TForm1& form = window.form();
    const auto check_every_pane = [&](const std::string& when) {
        for (const auto& [pane_of, digit_of] : result_panes) {
            TImage& pane = *(form.*pane_of);
            const bool empty = pane.Picture().Graphic() == nullptr;
            EXPECT_TRUE(empty ? shows_digit(window, pane, *(form.*digit_of))
                              : shows_picture(window, pane))
                << when << ", " << pane.Name();
        }
    };
    const auto check_every_repaint = [&](const std::string& change) {
        check_every_pane("after " + change);
        window.expose();
        check_every_pane("after repainting the window after " + change);
        window.handle([&] {
            for (const auto& result : result_panes)
                (form.*result.digit)->Invalidate();
        });
        check_every_pane("after repainting the digits after " + change);
    };
    for (const auto& result : result_panes) {
        TImage& pane = *(form.*result.pane);
        window.handle([&] { pane.Picture().Assign(&form.A->Picture()); });
        check_every_repaint("filling " + pane.Name());
    }
    for (const auto& result : result_panes) {
        TImage& pane = *(form.*result.pane);
        window.handle([&] { pane.Picture().Assign(nullptr); });
        check_every_repaint("emptying " + pane.Name());
    }
}

// Fills far more than its rectangle, as a careless control might.
class Spill final : public vcl::TGraphicControl {
public:
    explicit Spill(vcl::TComponent* owner) : TGraphicControl(owner) {}

protected:
    void Paint() override {
        Canvas().Brush().set_Color(vcl::clRed);
        Canvas().FillRect(vcl::Rect(-1000, -1000, 1000, 1000));
    }
};

// Each control paints inside its own rectangle only, over the controls made before it: the
// spill, made last, covers a corner of digit 1 and nothing else.
TEST(PaintingOrder, EachControlIsClippedToItsRectangle) {
    ProgramWindow window;
    TForm1& form = window.form();
    const vcl::TRect spill_rect = vcl::Bounds(300, 250, 10, 10);
    window.handle([&] {
        auto* spill = new Spill(&form);
        spill->SetBounds(300, 250, 10, 10);
        spill->set_Parent(&form);
    });
    const vcl::TRect pane = form.Image1->BoundsRect();
    const vcl::TRect digit = form.Label1->BoundsRect();
    EXPECT_TRUE(shows(window, pane, [&](int x, int y) -> std::optional<COLORREF> {
        if (contains(spill_rect, pane.left + x, pane.top + y))
            return RGB(255, 0, 0);
        if (contains(digit, pane.left + x, pane.top + y))
            return std::nullopt;
        return window_colour();
    }));
}

// Pane 1 shows the mask of step 1, a 1-bit picture: its 0 bits in the scheme's window-text
// colour at the time of painting, its 1 bits in white. The mask reaches the pane either as
// the context given to its bitmap's canvas, over a copy of A that must not show, or as the
// bitmap's own pixels.
TEST(OneBitPictures, ShowZeroBitsInTheWindowTextColourAndOneBitsInWhite) {
    // 0 bits on the left half and the top quarter, so that a flip or a shift shows.
    const vcl::TRect zero_bits[] = {vcl::Rect(0, 0, 96, 192), vcl::Rect(96, 0, 192, 48)};
    const auto as_mask_context = [&](TImage& pane, TImage& source) {
        pane.Picture().Assign(&source.Picture());
        const HDC mask = CreateCompatibleDC(nullptr);
        SelectObject(mask, CreateBitmap(192, 192, 1, 1, nullptr));
        PatBlt(mask, 0, 0, 192, 192, WHITENESS);
        for (const vcl::TRect& r : zero_bits)
            PatBlt(mask, r.left, r.top, r.right - r.left, r.bottom - r.top, BLACKNESS);
        pane.Picture().Bitmap().Canvas().set_Handle(mask);
    };
    const auto as_own_pixels = [&](TImage& pane, TImage&) {
        vcl::TBitmap& bitmap = pane.Picture().Bitmap();
        bitmap.SetSize(192, 192);
        bitmap.set_PixelFormat(vcl::pf1bit);
        bitmap.Canvas().Brush().set_Color(vcl::clBlack);
        for (const vcl::TRect& r : zero_bits)
            bitmap.Canvas().FillRect(r);
    };
    struct Route {
        const char* name;
        std::function<void(TImage&, TImage&)> give_mask;
    };
    const Route routes[] = {{"mask context", as_mask_context}, {"own pixels", as_own_pixels}};

    for (const Route& route : routes) {
        ProgramWindow window;
        TForm1& form = window.form();
        window.handle([&] { route.give_mask(*form.Image1, *form.A); });
        for (const COLORREF text : {black, RGB(0, 0, 160), RGB(200, 40, 0)}) {
            SCOPED_TRACE(std::string(route.name) + ", text colour " + std::to_string(text));
            gdi::set_system_colour(COLOR_WINDOWTEXT, text);
            window.expose();
            EXPECT_TRUE(shows(window, form.Image1->BoundsRect(),
                              [&](int x, int y) { return x < 96 || y < 48 ? text : white; }));
        }
    }
}

} // namespace
} // namespace panes::test

// The digits under the result panes: labels that fit their caption and fill their rectangle
// with the window's colour before they write.

#include "window_checks.h"

#include <string>

namespace panes::test {
namespace {

// In the window's font, bold italic Arial of 19 pixels, a digit is 11 pixels wide and the
// font's cell 23 high.
TEST(Labels, FitTheirCaptionKeepingTheirTopLeft) {
    ProgramWindow window;
    TLabel& label = *window.form().Label1;
    struct Case {
        const char* caption;
        Bounds expected;
    };
    const Case cases[] = {
        {"12", {304, 256, 22, 23}},
        {"1", {304, 256, 11, 23}},
    };
    for (const Case& c : cases) {
        window.handle([&] { label.set_Caption(c.caption); });
        EXPECT_EQ(bounds_of(label), c.expected) << c.caption;
    }

    window.handle([&] {
        label.set_AutoSize(false);
        label.set_Caption("1234");
    });
    EXPECT_EQ(bounds_of(label), (Bounds{304, 256, 11, 23})) << "without AutoSize";
}

// A label of a colour of its own shows where it fills: its whole rectangle, and nothing
// outside it. Its ink, antialiased, blends that colour with black: neither is ever the
// window's grey, nor is the grey ever yellow.
TEST(Labels, FillTheirWholeRectangleUnlessTransparent) {
    ProgramWindow window;
    TLabel& label = *window.form().Label1;
    const vcl::TRect rect = label.BoundsRect();
    constexpr COLORREF yellow = RGB(255, 255, 0);

    window.handle([&] { label.set_Color(vcl::clYellow); });
    for (int y = rect.top - 1; y <= rect.bottom; ++y) {
        for (int x = rect.left - 1; x <= rect.right; ++x) {
            if (contains(rect, x, y))
                EXPECT_NE(window.shown(x, y), window_colour()) << x << ", " << y;
            else
                EXPECT_NE(window.shown(x, y), yellow) << x << ", " << y;
        }
    }
    // Above the digit's ink: the cell's top rows.
    EXPECT_TRUE(
        shows(window, vcl::Rect(rect.left, rect.top, rect.right, rect.top + 2), filled(yellow)));

    window.handle([&] { label.set_Transparent(true); });
    EXPECT_TRUE(shows_digit(window, *window.form().Image1, label));
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            EXPECT_NE(window.shown(x, y), yellow) << "transparent, " << x << ", " << y;
    }
}

} // namespace
} // namespace panes::test

// The selector and the window's scroll bars drawn at the densities a desktop may set: the
// mark, its dot, the etched frame, the focus rectangle and the bars are measured on the
// pixels shown. Each size is its 96-dpi size scaled by dpi / 96 and rounded, lines never
// thinner than a pixel; the bands the items answer on are the layout's, whatever is drawn.

#include "platform/gdi/system_colours.h"
#include "platform/ui/top_level_window.h"
#include "support/program_window.h"

#include <gtest/gtest.h>

namespace demo::test {
namespace {

using test_support::ProgramWindow;
using vcl::TGroupButton;

struct DrawnSizes {
    int dpi;
    int mark;       // the round mark's diameter
    int dot;        // the dot of a chosen item
    int line;       // the frame's lines and the focus rectangle's
    int bar;        // a scroll bar's thickness
    int arrow_rows; // of the up arrow's triangle
};

const DrawnSizes sizes[] = {
    {96, 13, 7, 1, 17, 4},
    {120, 16, 8, 1, 21, 5},
    {144, 20, 10, 2, 26, 6},
    {192, 26, 14, 2, 34, 8},
};

class DrawnWindow {
public:
    explicit DrawnWindow(ProgramWindow& window) : m_window(window) {}

    [[nodiscard]] COLORREF at(ui::Point p) const {
        return m_window.display().pixel(m_window.id(), p);
    }
    [[nodiscard]] bool is_face(ui::Point p) const { return at(p) == GetSysColor(COLOR_BTNFACE); }

    // How many pixels from `from` on, stepping by `step`, satisfy `test`.
    template <typename Test>
    [[nodiscard]] int run(ui::Point from, ui::Point step, Test test) const {
        int length = 0;
        for (ui::Point p = from; length < 200 && test(p); p = p + step)
            ++length;
        return length;
    }

private:
    ProgramWindow& m_window;
};

[[nodiscard]] bool is_dark(COLORREF c) {
    return GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
}

TEST(DensityDrawing, SizesFollowTheDensity) {
    for (const DrawnSizes& expected : sizes) {
        SCOPED_TRACE(std::to_string(expected.dpi) + " dpi");
        ProgramWindow window(expected.dpi);
        // A small client area shows both bars at every density.
        window.display().resize_client(window.id(), {300, 300});
        TGroupButton& item = *window.group().Buttons()[0];
        item.SetFocus(); // and chosen: the focus arriving by the program chooses
        window.settle();
        ASSERT_TRUE(item.Checked());
        const DrawnWindow shown(window);
        const vcl::TRect band = item.BoundsRect();
        const ui::Point band_left = window.in_group(band.left, band.top);
        const int band_height = band.bottom - band.top;

        // The mark: the columns from the band's left up to the first empty one, and the rows
        // they cover.
        int mark_width = 0;
        int mark_top = band_height;
        int mark_bottom = 0;
        for (;; ++mark_width) {
            bool drawn = false;
            for (int y = 0; y < band_height; ++y) {
                if (shown.is_face(band_left + ui::Point{mark_width, y}))
                    continue;
                drawn = true;
                mark_top = std::min(mark_top, y);
                mark_bottom = std::max(mark_bottom, y + 1);
            }
            if (!drawn)
                break;
        }
        EXPECT_EQ(mark_width, expected.mark);
        EXPECT_EQ(mark_bottom - mark_top, expected.mark);
        const ui::Point centre =
            band_left + ui::Point{mark_width / 2, (mark_top + mark_bottom) / 2};
        const auto dark = [&](ui::Point p) { return is_dark(shown.at(p)); };
        const int dot = shown.run(centre, {1, 0}, dark) + shown.run(centre, {-1, 0}, dark) - 1;
        EXPECT_EQ(dot, expected.dot);

        // The etched frame's left side, at the group's mid-height: shadow, then highlight.
        const ui::Point side = window.in_group(0, window.group().Height() / 2);
        const int shadow = shown.run(
            side, {1, 0}, [&](ui::Point p) { return shown.at(p) == GetSysColor(COLOR_BTNSHADOW); });
        EXPECT_EQ(shadow, expected.line);
        EXPECT_EQ(
            shown.run(side + ui::Point{shadow, 0}, {1, 0},
                      [&](ui::Point p) { return shown.at(p) == GetSysColor(COLOR_BTNHIGHLIGHT); }),
            expected.line);

        // The focus rectangle's left side, right of the mark's gap: columns holding a dot in
        // one of two rows at the band's mid-height, the dots of a thick frame a checkerboard.
        const int mid = band_left.y + band_height / 2;
        int x = band_left.x + mark_width;
        while (shown.is_face({x, mid}) && shown.is_face({x, mid + 1}))
            ++x;
        EXPECT_EQ(shown.run({x, mid}, {1, 0},
                            [&](ui::Point p) {
                                return !shown.is_face(p) || !shown.is_face(p + ui::Point{0, 1});
                            }),
                  expected.line);

        // The vertical bar, and its up arrow's triangle in the button at its top.
        const ui::ScrollBar& bar = Form1->top_level()->scroll_bars().bar(ui::Orientation::Vertical);
        EXPECT_EQ(bar.rect().width, expected.bar);
        const ui::Rect up = bar.part_rect(ui::ScrollBar::Part::LineBack);
        EXPECT_EQ(up.size(), (ui::Size{expected.bar, expected.bar}));
        int rows = 0;
        for (int y = up.y; y < up.bottom(); ++y)
            rows += shown.at({up.center().x, y}) == GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
        EXPECT_EQ(rows, expected.arrow_rows);
        EXPECT_TRUE(shown.at(up.origin()) == GetSysColor(COLOR_BTNHIGHLIGHT))
            << "the button's bevel starts at the bar's edge";
    }
}

// Presses anywhere on an item's band choose it, on the mark, beside it, at the band's
// corners and as far right as the window shows: the drawing grows, the bands do not move.
TEST(DensityDrawing, ItemsAnswerOnTheirWholeBands) {
    for (const DrawnSizes& density : sizes) {
        SCOPED_TRACE(std::to_string(density.dpi) + " dpi");
        ProgramWindow window(density.dpi);
        const ui::Rect view = Form1->top_level()->view_rect();
        const auto buttons = window.group().Buttons();
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            const std::size_t item = (k + 2) % buttons.size(); // never the one chosen before
            const vcl::TRect band = buttons[item]->BoundsRect();
            const int right = std::min(window.group().Left() + band.right, view.right()) - 1;
            const ui::Point corners[] = {
                window.in_group(band.left, band.top),
                window.in_group(band.left + density.mark / 2, (band.top + band.bottom) / 2),
                window.in_group(band.left + density.mark + 1, band.bottom - 1),
                {right, window.in_group(0, band.top).y},
                {right, window.in_group(0, band.bottom - 1).y},
            };
            for (const ui::Point p : corners) {
                SCOPED_TRACE("item " + std::to_string(item) + " at (" + std::to_string(p.x) + ", " +
                             std::to_string(p.y) + ")");
                buttons[(item + 1) % buttons.size()]->SetFocus(); // another one chosen
                window.settle();
                window.display().click(window.id(), p);
                window.settle();
                EXPECT_EQ(window.group().ItemIndex(), int(item));
            }
        }
    }
}

} // namespace
} // namespace demo::test

// Where the selector's items stand and what they show. The window's other controls and the
// end-to-end checks find the items by their bands, so the bands must be where the stored
// layout puts them at the design's density and follow the font and size when either changes.

#include "platform/gdi/system_colours.h"
#include "platform/ui/top_level_window.h"
#include "support/program_window.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace demo::test {
namespace {

using test_support::ProgramWindow;
using vcl::Bounds;
using vcl::TGroupButton;
using vcl::TRect;

std::string to_string(const TRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// At 120 dpi the window's font becomes 24 pixels with a cell of 28, and the form scales every
// control by 28/23 before the group lays its items out again.
struct Density {
    int dpi;
    TRect group;
    std::array<TRect, 4> bands; // in the group
};

const Density densities[] = {
    {96,
     Bounds(8, 8, 593, 169),
     {Bounds(8, 24, 583, 35), Bounds(8, 59, 583, 35), Bounds(8, 94, 583, 35),
      Bounds(8, 129, 583, 35)}},
    {120,
     Bounds(10, 10, 722, 205),
     {Bounds(8, 29, 712, 43), Bounds(8, 72, 712, 43), Bounds(8, 115, 712, 43),
      Bounds(8, 158, 712, 43)}},
};

TEST(SelectorLayout, BandsAtEachDensity) {
    for (const Density& density : densities) {
        SCOPED_TRACE("at " + std::to_string(density.dpi) + " dpi");
        ProgramWindow window(density.dpi);
        const TRadioGroup& group = window.group();
        EXPECT_EQ(to_string(group.BoundsRect()), to_string(density.group));
        ASSERT_EQ(group.Buttons().size(), density.bands.size());
        for (std::size_t k = 0; k < density.bands.size(); ++k)
            EXPECT_EQ(to_string(group.Buttons()[k]->BoundsRect()), to_string(density.bands[k]))
                << "item " << k;
    }
}

// A font of the group's own, growing: the bands stay one column of equal, adjacent bands as
// wide as the frame allows, and move down under the taller caption line.
TEST(SelectorLayout, BandsFollowTheGroupsFont) {
    ProgramWindow window;
    TRadioGroup& group = window.group();
    int previous_top = 0;
    for (const int height : {-11, -19, -30, -40}) {
        SCOPED_TRACE("font height " + std::to_string(height));
        group.Font().set_Height(height);
        const auto buttons = group.Buttons();
        const TRect first = buttons.front()->BoundsRect();
        EXPECT_GT(first.top, previous_top);
        previous_top = first.top;
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            const TRect band = buttons[k]->BoundsRect();
            EXPECT_EQ(band.left, 8) << "item " << k;
            EXPECT_EQ(band.right, group.Width() - 2) << "item " << k;
            EXPECT_EQ(band.bottom - band.top, first.bottom - first.top) << "item " << k;
            if (k > 0) {
                EXPECT_EQ(band.top, buttons[k - 1]->BoundsRect().bottom) << "item " << k;
            }
        }
        const int last_bottom = buttons.back()->BoundsRect().bottom;
        EXPECT_LE(last_bottom, group.Height() - 4) << "the bands run into the frame's bottom";
        EXPECT_GT(last_bottom, group.Height() - 4 - int(buttons.size()))
            << "the bands leave room unused";
    }
}

bool is_dark(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 150;
}

// Item 1 clicked, then item 3 pressed and the button released off it: a round mark on every
// band, with a dark dot in item 1's only, and a dotted focus rectangle round item 3's caption
// only.
TEST(SelectorLayout, DotShowsTheMarkedItemAndDotsTheFocusedOne) {
    ProgramWindow window;
    window.display().click(window.id(), window.item_centre(1));
    window.display().press(window.id(), window.item_centre(3));
    window.display().release(window.id(), window.in_group(0, 0));
    window.settle();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (std::size_t k = 0; k < window.group().Buttons().size(); ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        const TRect band = window.group().Buttons()[k]->BoundsRect();
        const auto at = [&](int x, int y) {
            return window.display().pixel(window.id(),
                                          window.in_group(band.left + x, band.top + y));
        };
        const int mark_top = (band.bottom - band.top - 13) / 2;
        const COLORREF middle = at(6, mark_top + 6);
        if (k == 1)
            EXPECT_TRUE(is_dark(middle)) << std::hex << middle;
        else
            EXPECT_EQ(middle, GetSysColor(COLOR_WINDOW));
        for (const auto& [x, y] : {std::pair{0, 0}, {12, 0}, {0, 12}, {12, 12}})
            EXPECT_EQ(at(x, mark_top + y), face) << "a square corner at " << x << "," << y;
        // The row just above the caption's cell: dots over its whole length when focused.
        const int text_row = (band.bottom - band.top - 23) / 2 - 1;
        int dots = 0;
        for (int x = 0; x < band.right - band.left; ++x)
            dots += at(x, text_row) != face ? 1 : 0;
        if (k == 3)
            EXPECT_GT(dots, 100);
        else
            EXPECT_EQ(dots, 0);
    }
}

// Items repaint only their marks and the edges of their focus rectangles. After each input the
// selector must look exactly as a repaint of the whole window draws it: no dot of an old focus
// rectangle left, no mark half redrawn.
TEST(SelectorLayout, AfterEachInputTheSelectorIsWhatAWholeRepaintDraws) {
    ProgramWindow window;
    ui::HeadlessBackend& display = window.display();
    const ui::BackendWindowId id = window.id();
    struct Step {
        const char* name;
        std::function<void()> input;
    };
    const Step steps[] = {
        {"click item 1", [&] { display.click(id, window.item_centre(1)); }},
        {"press item 3", [&] { display.press(id, window.item_centre(3)); }},
        {"release off it", [&] { display.release(id, window.in_group(0, 0)); }},
        {"Down", [&] { display.type_key(ui::Key::Down); }},
        {"Up twice", [&] { display.type_key(ui::Key::Up), display.type_key(ui::Key::Up); }},
        {"press item 2", [&] { display.press(id, window.item_centre(2)); }},
        {"release on it", [&] { display.release(id, window.item_centre(2)); }},
        {"click item 0", [&] { display.click(id, window.item_centre(0)); }},
        {"Space", [&] { display.type_key(ui::Key::Space); }},
    };
    const TRect group = window.group().BoundsRect();
    const auto shown = [&] {
        std::vector<COLORREF> pixels;
        for (int y = group.top; y < group.bottom; ++y)
            for (int x = group.left; x < group.right; ++x)
                pixels.push_back(display.pixel(id, {x, y}));
        return pixels;
    };
    for (const Step& step : steps) {
        step.input();
        window.settle();
        const std::vector<COLORREF> after_input = shown();
        display.expose(id);
        window.settle();
        const std::vector<COLORREF> repainted = shown();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < repainted.size(); ++i)
            differing += repainted[i] != after_input[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "pixels the input left unlike a whole repaint, after "
                                 << step.name;
    }
}

} // namespace
} // namespace demo::test

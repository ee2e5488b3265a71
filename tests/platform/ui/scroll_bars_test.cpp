// Scroll bars: they appear when the client area is smaller than the content extent, move the
// children and the painted content together, and answer arrows, track, thumb and wheel.

#include "platform/gdi/system_colours.h"
#include "ui_test.h"

namespace ui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
constexpr int bar = standard_metrics.scroll_bar;

class ScrollBars : public UiTest {
protected:
    ScrollBars() {
        top.set_content_extent({400, 300});
        top.show();
        system().process_pending();
        take_log();
    }

    void click(Point p) {
        display().click(top.id(), p);
        system().process_pending();
    }
    void resize(Size client) {
        display().resize_client(top.id(), client);
        system().process_pending();
    }

    ProbeTop top{m_log, "top", grey, outer_for({200, 100}), "scrolling"};
    ProbeWindow child{m_log, "child", red, top, Rect{250, 150, 40, 40}};
};

TEST_F(ScrollBars, TheyAppearWhereTheClientAreaIsSmallerThanTheExtent) {
    const struct {
        Size client;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {{500, 400}, false, false},      {{400, 300}, false, false}, // exactly the extent
        {{399, 400}, true, false},       // just narrower: room left below for the bar
        {{399, 310}, true, true},        // the horizontal bar leaves too little height
        {{500, 299}, false, true},       // just lower
        {{410, 299}, true, true},        // the vertical bar leaves too little width
        {{400 + bar, 299}, false, true}, // exactly room for the vertical bar
    };
    for (const auto& c : cases) {
        resize(c.client);
        const std::string name = describe(Rect::at({}, c.client));
        const ui::ScrollBars& bars = top.scroll_bars();
        EXPECT_EQ(bars.is_shown(Orientation::Horizontal), c.horizontal) << name;
        EXPECT_EQ(bars.is_shown(Orientation::Vertical), c.vertical) << name;
        const Rect view = {0, 0, c.client.width - (c.vertical ? bar : 0),
                           c.client.height - (c.horizontal ? bar : 0)};
        EXPECT_EQ(top.view_rect(), view) << name;
    }
}

TEST_F(ScrollBars, WithoutAnExtentThereAreNone) {
    top.set_content_extent({});
    system().process_pending();
    EXPECT_EQ(top.view_rect(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(display().pixel(top.id(), {199, 99}), grey);
}

TEST_F(ScrollBars, ScrollingMovesTheChildrenAndThePaintedContentTogether) {
    top.scroll_to({200, 120});
    system().process_pending();
    EXPECT_EQ(child.origin_in_framebuffer(), (Point{50, 30}));
    EXPECT_EQ(display().pixel(top.id(), {50, 30}), red);
    EXPECT_EQ(display().pixel(top.id(), {49, 30}), grey);
    for (const std::string& entry : take_log()) {
        Rect r;
        if (std::sscanf(entry.c_str(), "top paint %d,%d %dx%d", &r.x, &r.y, &r.width, &r.height) ==
            4) {
            EXPECT_TRUE((Rect{200, 120, 183, 83}).contains(r)) << entry << ": content coordinates";
        }
    }
    click({55, 35});
    click({10, 10});
    EXPECT_THAT(take_log(), ElementsAre("child down 5,5", "child up 5,5", "top down 210,130",
                                        "top up 210,130"));
}

TEST_F(ScrollBars, TheOffsetStaysWithinTheRange) {
    top.scroll_to({-5, 10'000});
    EXPECT_EQ(top.scroll_offset(), (Point{0, 300 - (100 - bar)}));
}

TEST_F(ScrollBars, ArrowsMoveALineAndTheTrackAPage) {
    const Rect vertical = top.scroll_bars().bar(Orientation::Vertical).rect();
    const Point down_arrow = {vertical.x + 8, vertical.bottom() - 8};
    const Point up_arrow = {vertical.x + 8, 8};
    click(down_arrow);
    EXPECT_EQ(top.scroll_offset(), (Point{0, 8}));
    click(down_arrow);
    click(up_arrow);
    EXPECT_EQ(top.scroll_offset(), (Point{0, 8}));
    const int page = (100 - bar) * 9 / 10;
    click({vertical.x + 8, vertical.bottom() - bar - 2}); // the track below the thumb
    EXPECT_EQ(top.scroll_offset(), (Point{0, 8 + page}));
    click({200 - 2 * bar - 2, 100 - 8}); // the horizontal track, right of the thumb
    EXPECT_EQ(top.scroll_offset().x, (200 - bar) * 9 / 10);
    click({8, 100 - 8}); // the left arrow
    EXPECT_EQ(top.scroll_offset().x, (200 - bar) * 9 / 10 - 8);
    EXPECT_THAT(take_log(), ::testing::Not(::testing::Contains(::testing::HasSubstr("down"))))
        << "presses on the bars reach no window";
}

// Held down, an arrow steps once at the press, again after the first delay, then at the
// steady rate; not while the pointer is off it, and never after the release. The display's
// clock moves only when the test moves it.
TEST_F(ScrollBars, AHeldArrowRepeatsAfterADelayThenSteadily) {
    using namespace std::chrono_literals;
    const ScrollBar& vertical = top.scroll_bars().bar(Orientation::Vertical);
    const Point down = vertical.part_rect(ScrollBar::Part::LineForward).center();
    const Point off = {10, 10};
    enum class Act : std::uint8_t { Press, Wait, MoveOff, MoveBack, Release };
    const struct {
        Act act;
        std::chrono::milliseconds wait;
        int lines; // scrolled since the press
    } script[] = {
        {Act::Press, 0ms, 1},
        {Act::Wait, 499ms, 1},
        {Act::Wait, 1ms, 2},
        {Act::Wait, 49ms, 2},
        {Act::Wait, 1ms, 3},
        {Act::Wait, 100ms, 4}, // a late repeat steps once, and the next is 50 ms after it
        {Act::Wait, 49ms, 4},
        {Act::Wait, 1ms, 5},
        {Act::MoveOff, 50ms, 5},
        {Act::Wait, 200ms, 5},
        {Act::MoveBack, 50ms, 6},
        {Act::Release, 1000ms, 6},
        {Act::Press, 499ms, 7}, // a new press waits the first delay again
        {Act::Release, 1ms, 7},
    };
    int step = 0;
    for (const auto& s : script) {
        SCOPED_TRACE("step " + std::to_string(step++));
        switch (s.act) {
        case Act::Press:
            display().press(top.id(), down);
            break;
        case Act::MoveOff:
            display().move(top.id(), off);
            break;
        case Act::MoveBack:
            display().move(top.id(), down);
            break;
        case Act::Release:
            display().release(top.id(), down);
            break;
        case Act::Wait:
            break;
        }
        system().process_pending();
        display().advance_clock(s.wait);
        system().process_pending();
        EXPECT_EQ(top.scroll_offset().y, s.lines * standard_metrics.scroll_line);
    }
}

// Held on the track, the page steps repeat until the thumb reaches the pointer.
TEST_F(ScrollBars, HeldOnTheTrackThePagesStopUnderThePointer) {
    top.set_content_extent({400, 3000});
    system().process_pending();
    const ScrollBar& vertical = top.scroll_bars().bar(Orientation::Vertical);
    const Rect track_below = vertical.part_rect(ScrollBar::Part::PageForward);
    const Point p = {track_below.center().x, track_below.y + track_below.height / 2};
    display().press(top.id(), p);
    for (int i = 0; i < 100; ++i) {
        system().process_pending();
        display().advance_clock(std::chrono::milliseconds(50));
    }
    system().process_pending();
    EXPECT_EQ(vertical.part_at(p), ScrollBar::Part::Thumb);
    EXPECT_LT(top.scroll_offset().y, vertical.max_value()) << "it stopped under the pointer";
}

// While an arrow is held the loop sleeps in the display until the next repeat is due: one
// wait per repeat, however long it is held.
TEST_F(ScrollBars, TheLoopSleepsBetweenRepeats) {
    using namespace std::chrono_literals;
    const ScrollBar& vertical = top.scroll_bars().bar(Orientation::Vertical);
    const Point down = vertical.part_rect(ScrollBar::Part::LineForward).center();
    const auto start = display().now();
    display().press(top.id(), down);
    display().set_idle_handler([&] {
        if (display().now() - start < 1s)
            return;
        display().set_idle_handler(nullptr);
        display().release(top.id(), down);
        system().post_quit(0);
    });
    const int before = display().iterations();
    system().run();
    // The press, then repeats at 500, 550, ... 1000 ms.
    EXPECT_EQ(top.scroll_offset().y, 12 * standard_metrics.scroll_line);
    EXPECT_LE(display().iterations() - before, 12 + 3);
}

TEST_F(ScrollBars, DraggingTheThumbScrollsInProportionAndStopsAtTheEnds) {
    const ScrollBar& vertical = top.scroll_bars().bar(Orientation::Vertical);
    const Rect thumb = vertical.part_rect(ScrollBar::Part::Thumb);
    ASSERT_FALSE(thumb.is_empty());
    const Point grab = thumb.center();
    const int travel = vertical.rect().height - 2 * bar - thumb.height;
    display().press(top.id(), grab);
    display().move(top.id(), grab + Point{30, travel / 2}); // sideways does not matter
    system().process_pending();
    EXPECT_NEAR(top.scroll_offset().y, vertical.max_value() / 2, 2);
    display().move(top.id(), grab + Point{0, 1000});
    system().process_pending();
    EXPECT_EQ(top.scroll_offset().y, vertical.max_value());
    display().move(top.id(), grab + Point{0, -1000});
    display().release(top.id(), grab + Point{0, -1000});
    display().move(top.id(), grab + Point{0, 1000}); // released: the thumb stays
    system().process_pending();
    EXPECT_EQ(top.scroll_offset().y, 0);
}

TEST_F(ScrollBars, TheWheelScrollsWhatNoWindowBelowTakes) {
    display().wheel(top.id(), {10, 10}, {0, -1}); // towards the user: down the content
    system().process_pending();
    EXPECT_EQ(top.scroll_offset(), (Point{0, standard_metrics.wheel_step}));
    display().wheel(top.id(), {10, 10}, {0, -1}, Modifier::Shift);
    system().process_pending();
    EXPECT_EQ(top.scroll_offset().x, standard_metrics.wheel_step);

    top.scroll_to({200, 120});
    child.accepts = true;
    display().wheel(top.id(), child.origin_in_framebuffer() + Point{1, 1}, {0, -1});
    system().process_pending();
    EXPECT_EQ(top.scroll_offset(), (Point{200, 120})) << "the child took it";
    child.accepts = false;
    display().wheel(top.id(), child.origin_in_framebuffer() + Point{1, 1}, {0, 1});
    system().process_pending();
    EXPECT_EQ(top.scroll_offset(), (Point{200, 120 - 24})) << "from the child up to the window";
}

TEST_F(ScrollBars, ResizingReevaluatesTheBarsAndResetsTheOffsetTheyNoLongerAllow) {
    top.scroll_to({150, 100});
    resize({500, 400});
    EXPECT_EQ(top.scroll_offset(), (Point{0, 0}));
    EXPECT_THAT(take_log(), ::testing::Contains("top resize 500x400"));
    EXPECT_EQ(top.framebuffer().size(), (Size{500, 400}));
    EXPECT_EQ(display().pixel(top.id(), {250, 150}), red) << "the child in place, unscrolled";
    resize({200, 100});
    EXPECT_TRUE(top.scroll_bars().is_shown(Orientation::Vertical));
}

TEST_F(ScrollBars, TheBarsArePaintedInTheirCorner) {
    EXPECT_EQ(display().pixel(top.id(), {200 - 8, 100 - 8}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(display().pixel(top.id(), {200 - 8, 50}), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(display().pixel(top.id(), {200 - bar - 1, 50}), grey);
}

} // namespace
} // namespace ui::test

namespace ui::test {
namespace {

// A window made at each density: its bars, their shortest thumb, an arrow's line and a notch
// of the wheel are the 96-dpi sizes scaled by dpi / 96 and rounded.
class DenseScrollBars : public UiTest {};

TEST_F(DenseScrollBars, SizesAndStepsFollowTheDensity) {
    const struct {
        int dpi;
        int bar;
        int min_thumb;
        int line;
        int wheel;
    } densities[] = {
        {96, 17, 8, 8, 24},
        {120, 21, 10, 10, 30},
        {144, 26, 12, 12, 36},
        {192, 34, 16, 16, 48},
    };
    for (const auto& d : densities) {
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi");
        display().set_dpi(d.dpi);
        ProbeTop top{m_log, "top", grey, outer_for({300, 200}), "dense"};
        top.set_content_extent({600, 1'000'000}); // a thumb as short as it gets
        top.show();
        system().process_pending();
        const ScrollBar& vertical = top.scroll_bars().bar(Orientation::Vertical);
        EXPECT_EQ(vertical.rect().width, d.bar);
        EXPECT_EQ(top.scroll_bars().bar(Orientation::Horizontal).rect().height, d.bar);
        EXPECT_EQ(vertical.part_rect(ScrollBar::Part::LineBack).height, d.bar);
        EXPECT_EQ(vertical.part_rect(ScrollBar::Part::Thumb).height, d.min_thumb);
        display().click(top.id(), vertical.part_rect(ScrollBar::Part::LineForward).center());
        system().process_pending();
        EXPECT_EQ(top.scroll_offset().y, d.line);
        display().wheel(top.id(), {10, 10}, {0, -1});
        system().process_pending();
        EXPECT_EQ(top.scroll_offset().y, d.line + d.wheel);
    }
}

} // namespace
} // namespace ui::test

// The program on a Wayland compositor at output scale 1, 2 and 3, as a user of each meets it:
// the first screen whole and sharp with its title bar, laid out at 96 × the scale with the
// pictures one for one in device pixels; every step by a click, the arrow keys under two
// keyboard layouts, an error box and what follows it, resizing from the frame, closing, and
// the compositor going away. The pointer rests off the output until a test moves it.

#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"
#include "support.h"
#include "support/polling.h"
#include "wayland_session.h"

#include <X11/keysym.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <utility>

namespace e2e {
namespace {

using enum PaneHolds;

class WaylandAtScale : public testing::TestWithParam<int> {
protected:
    static WaylandOptions at_scale(WaylandOptions options = {}) {
        options.scale = GetParam();
        return options;
    }
};

std::string scale_name(const testing::TestParamInfo<int>& info) {
    return "Scale" + std::to_string(info.param);
}

// Client coordinates of item k's middle.
Point item_centre(const WaylandSession& session, int k) {
    return session.layout().item(k).centre();
}

// No scroll bar: the window's colour along the right and bottom edges, where bars would be.
testing::AssertionResult shows_no_scroll_bar(const Image& client) {
    const Rgb window = window_colour(client);
    const int w = client.width();
    const int h = client.height();
    if (auto right = is_filled(client, {w - 4, 0, 4, h}, window, "the right edge"); !right)
        return right << " (a vertical scroll bar?)";
    if (auto bottom = is_filled(client, {0, h - 4, w, 4}, window, "the bottom edge"); !bottom)
        return bottom << " (a horizontal scroll bar?)";
    return testing::AssertionSuccess();
}

TEST_P(WaylandAtScale, FirstFrameIsWholeSharpAndTitled) {
    WaylandSession session(at_scale());
    const int scale = session.scale();
    const auto& stored = StoredPictures::get();
    const ExpectedPanes expected(stored.a, stored.fond);
    const auto layout = session.layout();
    EXPECT_TRUE(eventually(
        session, all_of({shows_source_pictures(stored.a, stored.fond, layout),
                         shows_panes(expected, {Nothing, Nothing, Nothing, Nothing}, layout),
                         shows_no_scroll_bar})));
    // The layout fills the client area of 618 by 589 units at every scale.
    const auto content = layout.content();
    EXPECT_LE(content.width, session.client_rect().width);
    EXPECT_LE(content.height, session.client_rect().height);

    // The title bar, on the output, in the 24 units above the client area: the caption's
    // colour across most of it, the rest its title and buttons.
    const Rect client = session.client_rect();
    const Rect output = session.compositor().output_rect();
    const Rect bar{client.x, client.y - 24 * scale, client.width, 24 * scale};
    ASSERT_EQ(output.intersected(bar), bar)
        << "title bar " << to_string(bar) << " off the output " << to_string(output);
    const Image shown = session.capture_output();
    const Rect on_output = bar.translated(-output.x, -output.y);
    int caption = 0;
    for (int y = on_output.y; y < on_output.bottom(); ++y) {
        for (int x = on_output.x; x < on_output.right(); ++x) {
            const Rgb pixel = shown.at(x, y);
            caption += pixel == active_title_bar || pixel == inactive_title_bar ? 1 : 0;
        }
    }
    EXPECT_GT(caption, bar.width * bar.height * 3 / 4) << "no title bar above the client area";
}

struct StepChoice {
    int item;
    PaneStates after;
};

// Each click checked against the panes worked out from A and Fond by the pixel formulas.
TEST_P(WaylandAtScale, EachClickShowsItsStepsResults) {
    WaylandSession session(at_scale());
    const auto& stored = StoredPictures::get();
    const ExpectedPanes expected(stored.a, stored.fond);
    const auto layout = session.layout();
    const StepChoice choices[] = {
        {0, {Mask, Nothing, Nothing, Nothing}}, {1, {Mask, Cut, Nothing, Nothing}},
        {2, {Mask, Cut, Prepared, Nothing}},    {3, {Mask, Cut, Prepared, Composite}},
        {1, {Mask, Cut, Nothing, Nothing}},     {0, {Mask, Nothing, Nothing, Nothing}},
    };
    for (const StepChoice& choice : choices) {
        SCOPED_TRACE("click on item " + std::to_string(choice.item));
        const ScreenCheck check = all_of({shows_panes(expected, choice.after, layout),
                                          shows_source_pictures(stored.a, stored.fond, layout)});
        session.click(item_centre(session, choice.item));
        ASSERT_TRUE(eventually(session, check));
    }
}

// Once an item is marked the arrow keys move the selection, wrapping at the ends, and each
// move runs its step; the keys are told by their symbols, so a layout that moves letters
// about moves nothing here.
class WaylandKeyboardAtScale : public testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(WaylandKeyboardAtScale, ArrowsMoveTheSelectionAndRunTheirSteps) {
    WaylandOptions options;
    options.scale = std::get<0>(GetParam());
    options.keyboard_layout = std::get<1>(GetParam());
    WaylandSession session(options);
    const auto& stored = StoredPictures::get();
    const ExpectedPanes expected(stored.a, stored.fond);
    const auto layout = session.layout();
    session.click(item_centre(session, 0));
    ASSERT_TRUE(
        eventually(session, shows_panes(expected, {Mask, Nothing, Nothing, Nothing}, layout)));
    const struct {
        const char* name;
        KeySymbol key;
        PaneStates after;
    } presses[] = {
        {"Down to item 1", XK_Down, {Mask, Cut, Nothing, Nothing}},
        {"Down to item 2", XK_Down, {Mask, Cut, Prepared, Nothing}},
        {"Down to item 3", XK_Down, {Mask, Cut, Prepared, Composite}},
        {"Down wraps to item 0", XK_Down, {Mask, Nothing, Nothing, Nothing}},
        {"Up wraps to item 3, pane 3 empty", XK_Up, {Mask, Nothing, Nothing, Nothing}},
        {"Up to item 2 runs step 3 on the mask", XK_Up, {Mask, Nothing, Prepared, Nothing}},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        session.input().press_key(press.key);
        ASSERT_TRUE(eventually(session, shows_panes(expected, press.after, layout)));
    }
}

// The protocol log tells of a second toplevel made the main one's child: the box.
bool box_is_shown(WaylandSession& session) {
    return session.program().read_stderr().find(".set_parent(xdg_toplevel@") != std::string::npos;
}

// Steps 2 to 4 need a picture of A's size; with the data segment limited to what the program
// uses, one of them cannot have one and says so in a box. Which one depends on what the
// allocator has left free, so the steps are chosen in turn. Returns the item that failed.
std::optional<int> open_error_box(WaylandSession& session) {
    const pid_t pid = session.program().pid();
    const rlim_t used = data_segment(pid);
    if (used == 0)
        return std::nullopt;
    const rlimit starved{used, RLIM_INFINITY};
    if (prlimit(pid, RLIMIT_DATA, &starved, nullptr) != 0)
        return std::nullopt;
    std::optional<int> failed;
    for (int item = 1; item < layout::item_count && !failed; ++item) {
        session.click(item_centre(session, item));
        if (wait_until([&] { return box_is_shown(session); }, 3s))
            failed = item;
    }
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    prlimit(pid, RLIMIT_DATA, &unlimited, nullptr);
    return failed;
}

// A point on the box's title bar where it shows over the main window's client area: a run of
// the active title bar's colour, which nothing in the client area has. The main window's own
// title bar, outside the client area, has the inactive colour meanwhile.
std::optional<Point> box_title_bar(const Image& client, int scale) {
    const int run = 40 * scale;
    for (int y = 0; y < client.height(); ++y) {
        int length = 0;
        for (int x = 0; x < client.width(); ++x) {
            length = client.at(x, y) == active_title_bar ? length + 1 : 0;
            if (length == run)
                return Point{x - run / 2, y};
        }
    }
    return std::nullopt;
}

// A failing step's box stays above the main window, which takes no input meanwhile, not even
// a click that would raise it; once answered, the program goes on with more clicks.
TEST_P(WaylandAtScale, AnErrorBoxKeepsAboveAndTheProgramGoesOnAfterIt) {
    if (std::getenv("E2E_PROGRAM_SANITIZED"))
        GTEST_SKIP() << "a sanitized program ends at once when its data segment is full";
    WaylandOptions options = at_scale();
    options.environment["WAYLAND_DEBUG"] = "client";
    WaylandSession session(options);
    const auto& stored = StoredPictures::get();
    const ExpectedPanes expected(stored.a, stored.fond);
    const auto layout = session.layout();
    session.click(item_centre(session, 0));
    ASSERT_TRUE(
        eventually(session, shows_panes(expected, {Mask, Nothing, Nothing, Nothing}, layout)));

    ASSERT_TRUE(open_error_box(session).has_value()) << "no error box appeared";
    const int scale = session.scale();
    const auto box_shown = [scale](const Image& shown) -> testing::AssertionResult {
        if (box_title_bar(shown, scale))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "no error box over the main window";
    };
    ASSERT_TRUE(eventually(session, box_shown));
    // The panes' rows as they stand with the box; the pointer stays above them, in the
    // selector.
    const Rect panes{0, layout.pane_a().y, session.client_rect().width,
                     session.client_rect().height - layout.pane_a().y};
    const Image with_box = settled_client(session).cropped(panes);

    // A click on the main window's first item: nothing runs, nothing rises over the box.
    session.click(item_centre(session, 0));
    std::this_thread::sleep_for(600ms);
    const Image after_click = session.capture_client();
    EXPECT_EQ(after_click.cropped(panes), with_box) << "the main window took the click";
    const std::optional<Point> title = box_title_bar(after_click, scale);
    ASSERT_TRUE(title.has_value()) << "the main window rose over its box";

    // The box takes the keyboard back when its title bar is clicked, and Enter answers it.
    session.click(*title);
    session.input().press_key(XK_Return);
    EXPECT_TRUE(eventually(session, [&](const Image& shown) -> testing::AssertionResult {
        if (box_title_bar(shown, scale))
            return testing::AssertionFailure() << "the box is still shown";
        return testing::AssertionSuccess();
    }));
    // The steps run as ever; the first click is on an item the failed step did not mark.
    const StepChoice after_box[] = {{0, {Mask, Nothing, Nothing, Nothing}},
                                    {1, {Mask, Cut, Nothing, Nothing}},
                                    {2, {Mask, Cut, Prepared, Nothing}}};
    for (const StepChoice& choice : after_box) {
        SCOPED_TRACE("click on item " + std::to_string(choice.item) + " after the box");
        session.click(item_centre(session, choice.item));
        ASSERT_TRUE(eventually(session, shows_panes(expected, choice.after, layout)));
    }
}

// Made smaller from the frame's corner the window shows scroll bars that scroll; made larger
// again it shows everything where it was, pixel for pixel.
TEST_P(WaylandAtScale, ResizedFromTheFrameItScrollsThenShowsAllAgain) {
    WaylandSession session(at_scale());
    const int scale = session.scale();
    const auto& stored = StoredPictures::get();
    const auto layout = session.layout();
    const Rect client = session.client_rect();
    // Just outside the client area's bottom-right corner, where the frame resizes; client
    // coordinates.
    const Point corner{client.width + 2 * scale, client.height + 2 * scale};
    const Point smaller{corner.x - 200 * scale, corner.y - 150 * scale};
    session.drag(corner, smaller);

    const Rect shrunk{0, 0, client.width - 200 * scale, client.height - 150 * scale};
    const Rect a = layout.pane_a();
    EXPECT_TRUE(eventually(session, [&](const Image& shown) -> testing::AssertionResult {
        const Image view = shown.cropped(shrunk);
        const Rgb window = window_colour(view);
        // Both bars: something other than the window's colour at the right and bottom edges.
        const auto bar = [&](const Rect& strip) { return !is_filled(view, strip, window, "bar"); };
        if (!bar({view.width() - 2, 0, 2, view.height() / 2}))
            return testing::AssertionFailure() << "no vertical scroll bar";
        if (!bar({0, view.height() - 2, view.width() / 2, 2}))
            return testing::AssertionFailure() << "no horizontal scroll bar";
        return shows_picture(view, {a.x, a.y}, stored.a, "A");
    }));

    // The wheel scrolls the view down: A moves up by whatever the bar moved. The pointer
    // rests over the selector, clear of A.
    const Point over_selector = layout.item(0).centre();
    session.move_to(over_selector);
    for (int notch = 0; notch < 3; ++notch)
        session.input().click({client.x + over_selector.x, client.y + over_selector.y}, 5);
    EXPECT_TRUE(eventually(session, [&](const Image& shown) -> testing::AssertionResult {
        const Image view = shown.cropped(shrunk);
        if (shows_picture(view, {a.x, a.y}, stored.a, "A"))
            return testing::AssertionFailure() << "A has not moved: the view did not scroll";
        for (int up = 1; up <= a.y; ++up) {
            if (shows_picture(view, {a.x, a.y - up}, stored.a, "A"))
                return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "A is not in the scrolled view";
    }));

    session.drag(smaller, corner);
    // The frame's resizing pointer is centred on the corner, over the edges checked for bars:
    // it goes back over the selector. (Moved off the output instead, the compositor may go on
    // showing it where the drag left it.)
    session.move_to(over_selector);
    const ExpectedPanes expected(stored.a, stored.fond);
    EXPECT_TRUE(eventually(
        session, all_of({shows_source_pictures(stored.a, stored.fond, layout),
                         shows_panes(expected, {Nothing, Nothing, Nothing, Nothing}, layout),
                         shows_no_scroll_bar})));
}

// The frame's other parts, as a user takes them: its maximise button makes the window fill the
// output, unscrolled; a double click on its caption gives the window its size and place back;
// its caption drags the window along; its minimise button takes the window off the output,
// and the program goes on.
TEST_P(WaylandAtScale, ItsFrameMaximisesRestoresMovesAndMinimisesIt) {
    WaylandSession session(at_scale());
    const int scale = session.scale();
    const Image& a = StoredPictures::get().a;
    const Rect client = session.client_rect();
    const Rect output = session.compositor().output_rect();
    const Rect pane_a = session.layout().pane_a();
    // Where A shows when the client area's top-left corner is at (x, y) in root coordinates.
    const auto a_with_client_at = [&](int x, int y) { return Point{x + pane_a.x, y + pane_a.y}; };
    const auto a_comes_to = [&](std::optional<Point> expected) -> testing::AssertionResult {
        std::optional<Point> found;
        if (test_support::wait_until(
                [&] { return (found = session.find_on_output(a)) == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "A is at " << (found ? to_string(*found) : "no place") << ", not at "
               << (expected ? to_string(*expected) : "no place");
    };
    // Client coordinates, as the window stood at start: the title bar's buttons are 36 units
    // wide each from its right end (close, maximise, minimise).
    const auto button = [&](int from_right) {
        return Point{client.width - (36 * from_right - 18) * scale, -12 * scale};
    };

    session.click(button(2));
    // No panel: the client area is the output less the frame.
    const Rect filled{output.x + scale, output.y + 24 * scale, output.width - 2 * scale,
                      output.height - 25 * scale};
    ASSERT_TRUE(a_comes_to(a_with_client_at(filled.x, filled.y))) << "not maximised";
    EXPECT_TRUE(shows_no_scroll_bar(
        session.capture_output().cropped(filled.translated(-output.x, -output.y))));

    const Point caption{output.x + 100 * scale - client.x, output.y + 12 * scale - client.y};
    session.click(caption);
    session.click(caption);
    ASSERT_TRUE(a_comes_to(a_with_client_at(client.x, client.y))) << "not restored";

    const int dx = -40 * scale;
    const int dy = 30 * scale;
    session.drag({100 * scale, -12 * scale}, {100 * scale + dx, -12 * scale + dy});
    ASSERT_TRUE(a_comes_to(a_with_client_at(client.x + dx, client.y + dy))) << "not moved";

    const Point minimise = button(3);
    session.click({minimise.x + dx, minimise.y + dy});
    EXPECT_TRUE(a_comes_to(std::nullopt)) << "not minimised";
    EXPECT_FALSE(session.program().poll_exit().has_value());
}

struct Closing {
    const char* name;
    std::function<void(WaylandSession&)> close;
};

const Closing closings[] = {
    // The close button at the right end of the title bar.
    {"FrameCloseButton",
     [](WaylandSession& session) {
         const int scale = session.scale();
         session.click({session.client_rect().width - 12 * scale, -12 * scale});
     }},
    {"Sigterm", [](WaylandSession& session) { ::kill(session.program().pid(), SIGTERM); }},
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

class WaylandCloseAtScale : public testing::TestWithParam<std::tuple<int, Closing>> {};

TEST_P(WaylandCloseAtScale, EndsWithExitCodeZero) {
    WaylandOptions options;
    options.scale = std::get<0>(GetParam());
    WaylandSession session(options);
    std::get<1>(GetParam()).close(session);
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->success()) << to_string(*status) << "\n" << session.program().read_stderr();
}

// The compositor gone, the program cannot go on: it says so in one line naming the display,
// and fails.
TEST_P(WaylandAtScale, CompositorKilledEndsWithExitCodeOneAndOneLine) {
    WaylandSession session(at_scale());
    session.kill_compositor();
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->exited && status->code == 1) << to_string(*status);
    const std::string error = session.program().read_stderr();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    EXPECT_NE(error.find("Wayland display " + session.compositor().socket_name() + ":"),
              std::string::npos)
        << "standard error:\n"
        << error;
}

INSTANTIATE_TEST_SUITE_P(Outputs, WaylandAtScale, testing::Values(1, 2, 3), scale_name);

INSTANTIATE_TEST_SUITE_P(Outputs, WaylandKeyboardAtScale,
                         testing::Combine(testing::Values(1, 2, 3), testing::Values("us", "fr")),
                         [](const auto& info) {
                             return "Scale" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::string(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Outputs, WaylandCloseAtScale,
                         testing::Combine(testing::Values(1, 2, 3), testing::ValuesIn(closings)),
                         [](const auto& info) {
                             return "Scale" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace e2e

// The program on a Wayland compositor, started with WAYLAND_DISPLAY only: its first screen,
// the steps by click and by the arrow keys, every way of closing it, and the start-up failures
// that leave it no display to show on.

#include "demo_checks.h"
#include "form_layout.h"
#include "screen_wait.h"
#include "support.h"
#include "wayland_session.h"

#include <X11/keysym.h>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace e2e {
namespace {

using enum PaneHolds;

// The compositor learns the window's title and the app id that names the program's desktop
// entry, as libwayland's protocol log shows them.
TEST(WaylandWindow, TellsTheCompositorItsTitleAndAppId) {
    WaylandOptions options;
    options.environment["WAYLAND_DEBUG"] = "client";
    WaylandSession session(options);
    const std::string log = session.program().read_stderr();
    EXPECT_NE(log.find("set_title(\"Afficher un Bitmap transparent\")"), std::string::npos);
    EXPECT_NE(log.find("set_app_id(\"" TB_APPLICATION_ID "\")"), std::string::npos) << log;
}

struct Density {
    const char* name;
    std::function<WaylandOptions()> options;
    int a_margin; // picture A's distance from the client area's left edge, as laid out
};

// The density on Wayland is 96 times the output's scale, whatever the screen's size in
// millimetres says and whatever Xft.dpi a Wayland session's Xwayland publishes: at scale 1
// nothing moves, and A stands 8 pixels from the client area's left edge.
const Density densities[] = {
    {"OutputAt96Dpi", [] { return WaylandOptions{}; }, 8},
    {"OutputOf120DpiInMillimetres",
     [] {
         WaylandOptions options;
         options.screen.physical_dpi = 120;
         return options;
     },
     8},
    {"XftDpiOfXwaylandNotRead",
     [] {
         WaylandOptions options;
         options.screen.physical_dpi = 144;
         options.screen.dpi = 120;
         options.with_x_display = true;
         options.environment["SDL_VIDEODRIVER"] = "wayland";
         return options;
     },
     8},
};

void PrintTo(const Density& density, std::ostream* out) {
    *out << density.name;
}

// How far left of `a` (root coordinates) the window's colour reaches.
int margin_left_of(const WaylandSession& session, Point a) {
    const Rect output = session.compositor().output_rect();
    const Image shown = session.capture_output();
    const int y = a.y - output.y + StoredPictures::get().a.height() / 2;
    const int right = a.x - output.x - 1;
    const Rgb window = shown.at(right, y);
    int x = right;
    while (x > 0 && shown.at(x - 1, y) == window)
        --x;
    return right - x + 1;
}

class WaylandDensity : public testing::TestWithParam<Density> {};

TEST_P(WaylandDensity, LaysTheWindowOutAtTheDensityItReads) {
    WaylandSession session(GetParam().options());
    const auto a = session.find_on_output(StoredPictures::get().a);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(margin_left_of(session, *a), GetParam().a_margin);
}

INSTANTIATE_TEST_SUITE_P(Rules, WaylandDensity, testing::ValuesIn(densities),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepChoice {
    int item;
    PaneStates after;
};

// Each click checked against the panes worked out from A and Fond as the screen showed them.
TEST(WaylandSteps, EachClickShowsItsStepsResults) {
    WaylandSession session;
    const Image start = settled_client(session);
    const Image a = start.cropped(layout::picture_a);
    const Image fond = start.cropped(layout::picture_fond);
    ASSERT_EQ(a, StoredPictures::get().a);
    ASSERT_EQ(fond, StoredPictures::get().fond);
    const ExpectedPanes expected(a, fond);
    const StepChoice choices[] = {
        {0, {Mask, Nothing, Nothing, Nothing}}, {1, {Mask, Cut, Nothing, Nothing}},
        {2, {Mask, Cut, Prepared, Nothing}},    {3, {Mask, Cut, Prepared, Composite}},
        {1, {Mask, Cut, Nothing, Nothing}},     {0, {Mask, Nothing, Nothing, Nothing}},
    };
    for (const StepChoice& choice : choices) {
        SCOPED_TRACE("click on item " + std::to_string(choice.item));
        const Point item = layout::item_band(choice.item).centre();
        const ScreenCheck check =
            all_of({shows_panes(expected, choice.after), shows_source_pictures(a, fond)});
        session.click(item);
        ASSERT_TRUE(eventually(session, check));
    }
}

// Once an item is marked the arrow keys move the selection, wrapping at the end, and each
// move runs its step; the click gives the window the keyboard.
TEST(WaylandKeyboard, ArrowsMoveTheSelectionAndRunTheirSteps) {
    WaylandSession session;
    const auto& stored = StoredPictures::get();
    const ExpectedPanes expected(stored.a, stored.fond);
    session.click(layout::item_band(0).centre());
    ASSERT_TRUE(eventually(session, shows_panes(expected, {Mask, Nothing, Nothing, Nothing})));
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
        ASSERT_TRUE(eventually(session, shows_panes(expected, press.after)));
    }
}

struct Closing {
    const char* name;
    std::function<void(WaylandSession&)> close;
};

// The frame's close button sits at the right end of the title bar above the client area.
constexpr Point close_button{layout::client_without_frame.width - 16, -12};

const Closing closings[] = {
    {"FrameCloseButton", [](WaylandSession& session) { session.click(close_button); }},
    {"Sigterm", [](WaylandSession& session) { ::kill(session.program().pid(), SIGTERM); }},
    {"CtrlC", [](WaylandSession& session) { ::kill(session.program().pid(), SIGINT); }},
    {"Sighup", [](WaylandSession& session) { ::kill(session.program().pid(), SIGHUP); }},
    // A stopped compositor answers nothing the program asks on its way out; it is let go on
    // once the program's end has been waited for.
    {"SigtermWhileTheCompositorIsStopped",
     [](WaylandSession& session) {
         ::kill(session.compositor().pid(), SIGSTOP);
         ::kill(session.program().pid(), SIGTERM);
     }},
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

class WaylandClose : public testing::TestWithParam<Closing> {};

TEST_P(WaylandClose, EndsWithExitCodeZero) {
    WaylandSession session;
    GetParam().close(session);
    const auto status = session.program().wait_for_exit(default_timeout);
    ::kill(session.compositor().pid(), SIGCONT);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->success()) << to_string(*status) << "\n" << session.program().read_stderr();
}

INSTANTIATE_TEST_SUITE_P(Ways, WaylandClose, testing::ValuesIn(closings),
                         [](const auto& info) { return std::string(info.param.name); });

// A compositor that goes away takes the window with it, and nobody closed it: that is a
// failure, said in one line that names the display, not an ordinary end.
TEST(WaylandCompositorGone, EndsWithExitCodeOneAndOneLineNamingTheDisplay) {
    WaylandSession session;
    ::kill(session.compositor().pid(), SIGKILL);
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->exited && status->code == 1) << to_string(*status);
    const std::string error = session.program().read_stderr();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    EXPECT_NE(error.find("Wayland display " + session.compositor().socket_name()),
              std::string::npos)
        << "standard error:\n"
        << error;
}

struct StartFailure {
    const char* name;
    std::map<std::string, std::optional<std::string>> environment;
    const char* cause;             // what the line must say besides the display's name
    const char* display = nullptr; // the display named; by default the compositor's socket
};

const StartFailure start_failures[] = {
    {"NoRuntimeFolder", {{"XDG_RUNTIME_DIR", std::nullopt}}, "XDG_RUNTIME_DIR is not set"},
    {"NoCompositor",
     {{"WAYLAND_DISPLAY", "wayland-nobody"}},
     "no compositor's socket at /",
     "wayland-nobody"},
};

void PrintTo(const StartFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class WaylandStartFailure : public testing::TestWithParam<StartFailure> {};

TEST_P(WaylandStartFailure, EndsWithExitCodeOneAndOneLineNamingTheDisplay) {
    WaylandOptions options;
    options.environment = GetParam().environment;
    options.wait_for_window = false;
    WaylandSession session(options);
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->exited && status->code == 1) << to_string(*status);
    const std::string error = session.program().read_stderr();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    const std::string display =
        GetParam().display ? GetParam().display : session.compositor().socket_name();
    EXPECT_NE(error.find("Wayland display " + display + ":"), std::string::npos)
        << "standard error:\n"
        << error;
    EXPECT_NE(error.find(GetParam().cause), std::string::npos) << "standard error:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(Causes, WaylandStartFailure, testing::ValuesIn(start_failures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e

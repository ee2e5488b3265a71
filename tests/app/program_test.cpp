// The program on a display in memory, from start to exit: where the window and its controls
// stand at two densities, when scroll bars show, where the focus is at start, what an error
// in a handler shows, and how closing ends the program.

#include "Unit1.h"
#include "platform/gdi/live_objects.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/graphics/exceptions.h"
#include "support/bounds.h"
#include "support/headless_program.h"

#include <array>
#include <gtest/gtest.h>

namespace app::test {
namespace {

using test_support::Bounds;
using test_support::bounds_of;

// Has the shape of a Step, so it serves both as the closing call inside longer steps and, in the
// last test, as a whole step of its own.
void close_window(ui::HeadlessBackend& display) {
    display.request_close(main_window());
}

// Two steps run inside one program run. The first compares the window at rest and ends by typing
// Tab; the second looks at what the key did and closes the window, which ends the run.
TEST(ProgramStart, ShowsTheWindowWithEveryControlAtItsStoredPlace) {
    struct Control {
        const char* name;
        Bounds bounds;
    };
    // In creation order, which is also the order of painting.
    const Control controls[] = {
        {"Label1", {304, 256, 11, 23}},    {"Label2", {96, 472, 11, 23}},
        {"Label3", {296, 464, 11, 23}},    {"Label4", {504, 456, 11, 23}},
        {"A", {8, 184, 192, 192}},         {"Fond", {408, 184, 192, 192}},
        {"Image1", {208, 184, 192, 192}},  {"Image2", {8, 384, 192, 192}},
        {"Image3", {208, 384, 192, 192}},  {"Image4", {408, 384, 192, 192}},
        {"RadioGroup1", {8, 8, 593, 169}},
    };
    const Step look = [&](ui::HeadlessBackend& display) {
        // The count is asserted because the loop below indexes Controls() by the table's length. A
        // failed ASSERT leaves this lambda, not the test.
        ASSERT_EQ(Form1->ControlCount(), int(std::size(controls)));
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            const vcl::TControl* control = Form1->Controls()[i];
            EXPECT_EQ(control->Name(), controls[i].name);
            EXPECT_EQ(bounds_of(*control), controls[i].bounds) << controls[i].name;
        }
        // The form's named members must be the very objects in its list, so positions 4, 10 and 3
        // here have to agree with the table's order.
        EXPECT_EQ(Form1->A, Form1->Controls()[4]);
        EXPECT_EQ(Form1->RadioGroup1, Form1->Controls()[10]);
        EXPECT_EQ(Form1->Label4, Form1->Controls()[3]);

        const auto id = main_window();
        EXPECT_TRUE(display.is_shown(id));
        EXPECT_EQ(display.active_window(), id);
        EXPECT_EQ(display.geometry(id).outer, (ui::Rect{202, 96, 620, 614}));
        EXPECT_EQ(display.title(id), "Afficher un Bitmap transparent");
        // Each image is checked to be square, so its width alone stands for its size. The vector
        // comparison then fixes the order as well as the set.
        std::vector<int> icon_sizes;
        for (const ui::IconImage& icon : display.icons(id)) {
            EXPECT_EQ(icon.size.height, icon.size.width);
            icon_sizes.push_back(icon.size.width);
        }
        EXPECT_EQ(icon_sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
        EXPECT_EQ(vcl::Application->Title(), "Transparent-bitmap");
        // Typed last, so that the program can handle the key before after_tab looks at the focus.
        display.type_key(ui::Key::Tab);
    };
    const Step after_tab = [](ui::HeadlessBackend& display) {
        // No control is a tab stop yet: the window keeps the focus.
        EXPECT_EQ(Form1->top_level()->focused_child(), nullptr);
        close_window(display);
    };
    // Counted before the run and compared after it, so objects already alive do not matter: the
    // run must give back what it made.
    const std::size_t live = gdi::live_objects();
    auto run = run_program({look, after_tab});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(gdi::live_objects(), live);
}

// At 120 dpi the font is 24 pixels high and "0" 28: the controls grow by 28 / 23, the window
// keeps its size, and the content no longer fits its client area.
TEST(ProgramStart, AdaptsTheLayoutToAHigherDensityAndScrolls) {
    // Lives outside the steps because the first one writes it and the second compares with it.
    ui::Point box_origin;
    const Step look = [&](ui::HeadlessBackend& display) {
        EXPECT_EQ(Form1->Font().Height(), -24);
        // The edges are scaled and rounded, and the size is their difference. A's left 8 * 28 / 23
        // gives 10 and its right edge 200 * 28 / 23 gives 243, so the width is 233, where scaling
        // 192 directly would give 234.
        EXPECT_EQ(bounds_of(*Form1->A), (Bounds{10, 224, 233, 234}));
        EXPECT_EQ(bounds_of(*Form1->RadioGroup1), (Bounds{10, 10, 722, 205}));
        EXPECT_EQ(display.geometry(main_window()).outer, (ui::Rect{202, 96, 620, 614}));
        // RadioGroup1 now reaches 10 + 722 = 732 across, and the pictures' bottom edge 576 becomes
        // 701, both beyond the unchanged 620 by 614 window.
        const auto& bars = Form1->top_level()->scroll_bars();
        EXPECT_TRUE(bars.is_shown(ui::Orientation::Horizontal));
        EXPECT_TRUE(bars.is_shown(ui::Orientation::Vertical));
        box_origin = Form1->RadioGroup1->window()->origin_in_framebuffer();
        display.wheel(main_window(), {300, 300}, {0, -2});
    };
    const Step after_scrolling = [&](ui::HeadlessBackend& display) {
        const ui::Point moved = Form1->RadioGroup1->window()->origin_in_framebuffer();
        EXPECT_EQ(moved.x, box_origin.x);
        EXPECT_LT(moved.y, box_origin.y);
        EXPECT_EQ(Form1->RadioGroup1->Top(), 10); // scrolling moves no control
        close_window(display);
    };
    auto run = run_program({look, after_scrolling}, {.dpi = 120, .resources = {}});
    EXPECT_EQ(run.exit_code, 0);
}

TEST(ProgramStart, ShowsScrollBarsOnlyWhenTheClientAreaIsTooSmall) {
    // Starts a fresh program for each size. The resize and the look are separate steps, so the
    // bars are read after the program has had its turn to lay itself out again. Index 0 is the
    // horizontal bar, index 1 the vertical one.
    auto bars_at = [](ui::Size client) {
        std::array<bool, 2> shown{};
        const Step resize = [&](ui::HeadlessBackend& display) {
            display.resize_client(main_window(), client);
        };
        const Step look = [&](ui::HeadlessBackend& display) {
            const auto& bars = Form1->top_level()->scroll_bars();
            shown = {bars.is_shown(ui::Orientation::Horizontal),
                     bars.is_shown(ui::Orientation::Vertical)};
            close_window(display);
        };
        run_program({resize, look});
        return shown;
    };
    EXPECT_EQ(bars_at({612, 587}), (std::array{false, false}));
    // The exact limit: RadioGroup1 ends at 8 + 593 = 601 across and the lower pictures at 384 +
    // 192 = 576 down. One pixel less in width, as on the next line, must bring the horizontal bar.
    EXPECT_EQ(bars_at({601, 576}), (std::array{false, false}));
    EXPECT_EQ(bars_at({600, 576})[0], true);
}

TEST(ProgramErrors, AnErrorInAHandlerShowsOneBoxAndTheProgramGoesOn) {
    bool went_on = false;
    const Step fail = [](ui::HeadlessBackend& display) {
        // Posted rather than thrown here, so that the exception leaves a handler called by the
        // message loop and not the step itself.
        ui::WindowSystem::the().post([] { throw vcl::EOutOfResources(); });
        display.wake(); // a message posted while the loop waits wakes it
    };
    const Step go_on = [&](ui::HeadlessBackend& display) {
        went_on = true;
        EXPECT_TRUE(display.is_shown(main_window()));
        close_window(display);
    };
    auto run = run_program({fail, go_on});
    // Shows that the second step ran after the error; its own expectations would go unnoticed if
    // it were never called.
    EXPECT_TRUE(went_on);
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, "Plus de ressources système");
    EXPECT_EQ(run.boxes[0].caption, "Transparent-bitmap");
    EXPECT_EQ(run.boxes[0].icon, ui::MessageBoxIcon::Stop);
}

TEST(ProgramEnd, ClosingTheWindowEitherWayEndsWithExitCodeZero) {
    // The first way asks the window to close, the second asks the whole program to quit without
    // naming a window. Both must end in the same exit code and leave no graphics object behind.
    const std::pair<const char*, Step> ways[] = {
        {"close box", close_window},
        {"session end", [](ui::HeadlessBackend& display) { display.request_quit(); }},
    };
    for (const auto& [name, close] : ways) {
        const std::size_t live = gdi::live_objects();
        EXPECT_EQ(run_program({close}).exit_code, 0) << name;
        EXPECT_EQ(gdi::live_objects(), live) << name;
    }
}

} // namespace
} // namespace app::test

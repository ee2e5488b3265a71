// A program that waits for its user must sleep. On the display in memory each wake-up of the
// loop that brings no input (the script's own wake()) must cost exactly one turn of the loop and
// put nothing on the screen: a loop that posts work to itself, repaints what did not change or
// presents a frame per event would show here as extra turns or presentations.

#include "Unit1.h"
#include "support/headless_program.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

TEST(Idle, TheLoopTurnsOncePerWakeUpAndPresentsNothingWithoutInput) {
    constexpr int wake_ups = 5;
    int turns = 0;
    std::size_t frames = 0;
    std::vector<Step> script;
    // Start-up: the whole first screen goes out in one frame, however many events showing
    // the window caused.
    script.push_back([&](ui::HeadlessBackend& display) {
        ASSERT_EQ(display.presentations().size(), 1u);
        ui::Rect covered;
        for (const ui::Rect& rect : display.presentations()[0].rects)
            covered = covered.united(rect);
        EXPECT_EQ(covered, (ui::Rect{0, 0, 612, 587}));
        turns = display.iterations();
        frames = display.presentations().size();
        display.wake();
    });
    const auto idle_turn = [&](ui::HeadlessBackend& display) {
        EXPECT_EQ(display.iterations(), turns + 1);
        EXPECT_EQ(display.presentations().size(), frames);
        turns = display.iterations();
        display.wake();
    };
    for (int i = 0; i < wake_ups; ++i)
        script.push_back(idle_turn);
    // A step draws one frame and the loop is idle again right after it.
    script.push_back([&](ui::HeadlessBackend& display) {
        display.click(main_window(), {16 + 290, 32 + 17});
    });
    script.push_back([&](ui::HeadlessBackend& display) {
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(display.presentations().size(), frames + 1);
        frames = display.presentations().size();
        turns = display.iterations();
        display.wake();
    });
    for (int i = 0; i < wake_ups; ++i)
        script.push_back(idle_turn);
    script.push_back([](ui::HeadlessBackend& display) { display.request_close(main_window()); });

    EXPECT_EQ(run_program(script).exit_code, 0);
}

} // namespace
} // namespace app::test

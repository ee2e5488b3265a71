/*
 * Runs the program against an in-memory display whose idle handler feeds it one script step at a
 * time, then hands back the exit code and the message boxes. expect_failed_start() builds on
 * run_program() with an empty script and a replaced TFORM1. main_window() dereferences Form1, so
 * it is for steps that run while the form exists.
 */
#include "support/headless_program.h"

#include "Unit1.h"
#include "platform/gdi/live_objects.h"
#include "platform/ui/top_level_window.h"
#include "platform/vcl/controls/run_program.h"
#include "platform/vcl/readers/resource.h"
#include "program.h"

#include <deque>
#include <gtest/gtest.h>

namespace app::test {

ProgramRun run_program(const std::vector<Step>& script, ProgramSetup setup) {
    ui::HeadlessBackend display;
    display.set_dpi(setup.dpi);
    std::deque<Step> steps(script.begin(), script.end());
    display.set_idle_handler([&] {
        if (steps.empty())
            return;
        // The step leaves the queue before it runs, so if it makes the program wait for input
        // again, the nested call takes the next step instead of repeating this one.
        Step step = std::move(steps.front());
        steps.pop_front();
        step(display);
    });
    ProgramRun run;
    run.exit_code = vcl::run_program(display,
                                     {.program_path = "/usr/bin/Transparent-Bitmap.x86",
                                      .resources = std::move(setup.resources),
                                      .message_box_observer = &display},
                                     app::program);
    run.boxes = display.message_boxes();
    return run;
}

void expect_failed_start(const std::string& description, std::string_view message) {
    const std::size_t live = gdi::live_objects();
    auto run =
        run_program({}, {.resources = {{"TFORM1", {description.begin(), description.end()}}}});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(gdi::live_objects(), live);
    // A wrong count ends the function here, so the lines below never index an empty list.
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_NE(run.boxes[0].text.find(message), std::string::npos) << run.boxes[0].text;
    EXPECT_EQ(run.boxes[0].caption, "Transparent-bitmap");
    EXPECT_EQ(run.boxes[0].icon, ui::MessageBoxIcon::Stop);
}

std::string stored_description() {
    auto bytes = vcl::find_resource("TFORM1").value();
    return {bytes.begin(), bytes.end()};
}

ui::BackendWindowId main_window() {
    return Form1->top_level()->id();
}

} // namespace app::test

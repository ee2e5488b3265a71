#include "support/headless_program.h"

#include "Unit1.h"
#include "platform/ui/top_level_window.h"
#include "platform/vcl/controls/run_program.h"
#include "platform/vcl/readers/resource.h"
#include "program.h"

#include <deque>

namespace app::test {

ProgramRun run_program(const std::vector<Step>& script, ProgramSetup setup) {
    ui::HeadlessBackend display;
    display.set_dpi(setup.dpi);
    std::deque<Step> steps(script.begin(), script.end());
    display.set_idle_handler([&] {
        if (steps.empty())
            return;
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

std::string stored_description() {
    auto bytes = vcl::find_resource("TFORM1").value();
    return {bytes.begin(), bytes.end()};
}

ui::BackendWindowId main_window() {
    return Form1->top_level()->id();
}

} // namespace app::test

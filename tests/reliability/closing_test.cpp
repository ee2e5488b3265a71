// Every way the window system lets the window be closed, in every state the panes can be in:
// the program ends with exit code 0 and gives back every graphics object, the mask surface
// that pane 1's canvas owns included; a close asked for while an error box is up closes the
// box first and the program goes on, while the session's end ends it at once.

#include "Unit1.h"
#include "driven_program.h"
#include "platform/gdi/fault_injection.h"
#include "platform/ui/top_level_window.h"

#include <gtest/gtest.h>

namespace reliability {
namespace {

Input click_on(int item) {
    Input input;
    input.kind = Input::Kind::Click;
    input.at = {Spot::Kind::Item, item, 32768, 32768};
    return input;
}

enum class Way { CloseBox, SessionEnd, AltF4ThenCloseBox, CloseDuringErrorBox, QuitDuringErrorBox };

struct Closing {
    const char* name;
    Way way;
};

const Closing closings[] = {
    // The close box, and Alt+F4 under a window manager, reach the program as a close request.
    {"close request", Way::CloseBox},
    // The session ending asks the window in front, the main window here.
    {"quit request", Way::SessionEnd},
    // Without a window manager Alt+F4 is a key like another: nothing happens.
    {"Alt+F4 as a key, then a close request", Way::AltF4ThenCloseBox},
    // An error box is up: the request closes the box, then a second one the window.
    {"close request while an error box is up", Way::CloseDuringErrorBox},
    // A termination signal, say: the box must not take it for itself.
    {"quit request while an error box is up", Way::QuitDuringErrorBox},
};

TEST(Closing, EveryWayEndsWithExitCodeZeroAndNoObjectLeft) {
    const std::vector<std::vector<int>> states = {{},        {0},          {0, 1},
                                                  {0, 1, 2}, {0, 1, 2, 3}, {1, 2, 3}};
    for (const Closing& closing : closings) {
        for (const std::vector<int>& items : states) {
            SCOPED_TRACE(std::string(closing.name) + " after " + std::to_string(items.size()) +
                         " clicks");
            std::size_t given = 0;
            int phase = 0;
            const auto finish = [&](Driver& driver) {
                switch (closing.way) {
                case Way::CloseBox:
                    driver.display().request_close(driver.window());
                    return;
                case Way::SessionEnd:
                    driver.display().request_quit();
                    return;
                case Way::AltF4ThenCloseBox:
                    driver.display().type_key(ui::function_key(4), ui::Modifier::Alt);
                    return;
                case Way::CloseDuringErrorBox:
                case Way::QuitDuringErrorBox:
                    // The box is answered by a close request to it, or the session ends.
                    driver.display().queue_answer(closing.way == Way::CloseDuringErrorBox
                                                      ? ui::HeadlessBackend::Answer::Close
                                                      : ui::HeadlessBackend::Answer::Quit);
                    gdi::fail_allocation(gdi::Resource::DeviceContext);
                    driver.give(click_on(items.empty() ? 0 : (items.back() + 1) % 4));
                    return;
                }
            };
            const DrivenRun run =
                run_driven({}, [&](Driver& driver, std::optional<Failure>& failure) {
                    if (given < items.size()) {
                        if (given > 0 && (failure = driver.check()))
                            return false;
                        driver.give(click_on(items[given++]));
                        return true;
                    }
                    if (phase == 0) {
                        if (given > 0 && (failure = driver.check()))
                            return false;
                        phase = 1;
                        finish(driver);
                        return true;
                    }
                    // Still running: the way did not close the window (a key, a box closed).
                    gdi::disarm_faults();
                    if (closing.way == Way::QuitDuringErrorBox) {
                        failure = Failure{given, "closing", "the session's end left it running"};
                        return false;
                    }
                    if (phase == 2) {
                        failure = Failure{given, "closing", "a close request left it open"};
                        return false;
                    }
                    driver.display().request_close(driver.window());
                    phase = 2;
                    return true;
                });
            gdi::disarm_faults();
            if (run.failure)
                ADD_FAILURE() << run.failure->check << ": " << run.failure->detail;
            EXPECT_EQ(run.exit_code, 0);
            EXPECT_EQ(run.objects_after, run.objects_before);
            const bool box =
                closing.way == Way::CloseDuringErrorBox || closing.way == Way::QuitDuringErrorBox;
            EXPECT_EQ(run.boxes.size(), box ? 1u : 0u);
        }
    }
}

} // namespace
} // namespace reliability

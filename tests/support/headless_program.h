#pragma once

// The whole program run as main runs it, on a display in memory that the test keeps: each
// time the program would wait for input, the next step of the script runs, and may look at
// Form1 and queue input. A script that ends without closing the window leaves the program
// without input, and it ends with exit code 1.

#include "platform/ui/headless/headless_backend.h"
#include "platform/vcl/controls/TApplication.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app::test {

using Step = std::function<void(ui::HeadlessBackend&)>;

struct ProgramRun {
    int exit_code = -1;
    std::vector<ui::MessageBoxRecord> boxes;
};

struct ProgramSetup {
    int dpi = 96;
    // Found before the resources built into the tests, such as a broken TFORM1.
    vcl::ResourceTable resources;
};

ProgramRun run_program(const std::vector<Step>& script, ProgramSetup = {});

// The stored description built into the tests, as text.
std::string stored_description();

// Runs the program on `description` instead of its own and checks that it ends as every
// window that cannot be built must end it: exit code 1, Form1 reset, every graphics object
// given back, and one stop box under the program's title whose text holds `message`.
void expect_failed_start(const std::string& description, std::string_view message);

// The main window's id on the display.
ui::BackendWindowId main_window();

} // namespace app::test

#pragma once

// The run-time support around a program's body, as its entry point needs it: the window
// system on the display the entry point picked, the application object, an error box for a
// failure that escapes the body (such as a window that cannot be built), and the exit code.
// Tests run the whole program the same way on a display in memory.
//
//   int main(int, char** argv) {
//       ui::OpenedBackend display = ...;  // the entry point's choice
//       return vcl::run_program(*display.backend, {.program_path = argv[0]}, body);
//   }

#include "TApplication.h"
#include "platform/ui/backend.h"
#include "platform/ui/forward.h"

#include <functional>
#include <string>

namespace vcl {

struct ProgramEnvironment {
    std::string program_path;
    ResourceTable resources = {};
    // Told of every message box, for a caller who answers them or reads them afterwards.
    ui::MessageBoxObserver* message_box_observer = nullptr;
};

// The body's exit code; 1 when the body throws (said in an error box). `display` must outlive
// the call.
int run_program(ui::Backend& display, ProgramEnvironment, const std::function<int()>& body);

} // namespace vcl

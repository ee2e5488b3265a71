#pragma once

// The run-time support around a program's body, as its entry point needs it: the window
// system on a display, the application object, an error box for a failure that escapes the
// body (such as a window that cannot be built), and the exit code. Tests run the whole
// program the same way on a display in memory.
//
//   int main(int, char** argv) {
//       return vcl::run_program({.program_path = argv[0], .application_id = id}, body);
//   }

#include "TApplication.h"
#include "platform/ui/backend.h"

#include <functional>
#include <memory>
#include <string>

namespace vcl {

struct ProgramEnvironment {
    std::string program_path;
    // The desktop's name for the program, passed to the display it opens: its windows' class,
    // matched to its desktop file.
    std::string application_id = {};
    // The display, handed over or lent by a caller who reads what it recorded once the
    // program has ended; with neither, the one the desktop names.
    std::unique_ptr<ui::Backend> backend = nullptr;
    ui::Backend* lent_backend = nullptr;
    ResourceTable resources = {};
};

// The body's exit code; 1 when no display can be opened (said on standard error in one
// line) or when the body throws (said in an error box).
int run_program(ProgramEnvironment, const std::function<int()>& body);

} // namespace vcl

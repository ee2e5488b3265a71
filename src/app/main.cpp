#include "application_id.h"
#include "command_line.h"
#include "platform/vcl/controls/run_program.h"
#include "platform/vcl/controls/start_headroom.h"
#include "program.h"

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    // Started with no arguments at all, not even its own name, it goes by its usual one.
    const char* program_path = argc > 0 && argv[0] ? argv[0] : "transparent-bitmap";
    if (!vcl::has_start_headroom(program_path))
        return 1;
    if (auto reply = app::command_line_reply({argv + std::min(argc, 1), argv + argc})) {
        std::cout << *reply;
        return std::cout.flush() ? 0 : 1;
    }
    return vcl::run_program({.program_path = program_path, .application_id = app::application_id},
                            app::program);
}

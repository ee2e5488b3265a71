#include "application_id.h"
#include "command_line.h"
#include "platform/vcl/controls/run_program.h"
#include "program.h"

#include <iostream>

int main(int argc, char** argv) {
    if (auto reply = app::command_line_reply({argv + 1, argv + argc})) {
        std::cout << *reply;
        return std::cout.flush() ? 0 : 1;
    }
    return vcl::run_program({.program_path = argv[0], .application_id = app::application_id},
                            app::program);
}

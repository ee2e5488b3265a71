#include "application_id.h"
#include "command_line.h"
#include "display.h"
#include "platform/ui/shortened_text.h"
#include "platform/ui/standard_streams.h"
#include "platform/vcl/controls/run_program.h"
#include "platform/vcl/controls/start_headroom.h"
#include "program.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    // Started with no arguments at all, not even its own name, it goes by its usual one.
    const char* program_path = argc > 0 && argv[0] ? argv[0] : "transparent-bitmap";
    if (!vcl::has_start_headroom(program_path))
        return 1;
    if (auto reply = app::command_line_reply({argv + std::min(argc, 1), argv + argc})) {
        std::cout << *reply;
        return std::cout.flush() ? 0 : 1;
    }
    // Before the display's connections take the lowest free descriptors.
    ui::open_closed_standard_streams();
    const ui::OpenedBackend display = app::open_display();
    if (!display.backend) {
        const std::string_view path = program_path;
        std::cerr << ui::bounded_line(std::string(path.substr(path.find_last_of('/') + 1)) + ": " +
                                      display.error)
                  << '\n';
        return 1;
    }
    return vcl::run_program(*display.backend, {.program_path = program_path}, app::program);
}

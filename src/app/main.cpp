#include "application_id.h"
#include "command_line.h"
#include "display.h"
#include "platform/ui/shortened_text.h"
#include "platform/ui/standard_streams.h"
#include "platform/vcl/controls/run_program.h"
#include "program.h"

#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (auto reply = app::command_line_reply({argv + 1, argv + argc})) {
        std::cout << *reply;
        return std::cout.flush() ? 0 : 1;
    }
    // Before the display's connections take the lowest free descriptors.
    ui::open_closed_standard_streams();
    const ui::OpenedBackend display = app::open_display();
    if (!display.backend) {
        const std::string_view path = argv[0];
        std::cerr << ui::bounded_line(std::string(path.substr(path.find_last_of('/') + 1)) + ": " +
                                      display.error)
                  << '\n';
        return 1;
    }
    return vcl::run_program(*display.backend, {.program_path = argv[0]}, app::program);
}

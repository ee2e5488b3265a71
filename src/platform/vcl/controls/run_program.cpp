#include "run_program.h"

#include "platform/ui/sdl_backend.h"
#include "platform/ui/shortened_text.h"
#include "platform/ui/standard_streams.h"
#include "platform/ui/wayland/display_choice.h"
#include "platform/ui/wayland/wayland_backend.h"
#include "platform/ui/window_system.h"

#include <cassert>
#include <iostream>

namespace vcl {
namespace {

// Wayland natively where the environment chooses it and a compositor answers; SDL on X11
// otherwise, which also says why when there is no display at all.
ui::OpenedBackend open_display(const std::string& application_id) {
    if (ui::choose_display(ui::process_environment) == ui::DisplayChoice::Wayland) {
        if (auto opened = ui::open_wayland_backend({.app_id = application_id}))
            return {std::move(opened->backend), std::move(opened->error)};
    }
    return ui::open_sdl_backend(application_id);
}

std::string program_name(std::string_view path) {
    return std::string(path.substr(path.find_last_of('/') + 1));
}

// A failure to start is said on standard error as well as in a box: the box may be unable to
// show its text (no memory for its glyphs, say), or be shown to nobody.
void report_start_failure(std::string_view program_path, std::exception_ptr failure) {
    show_error_box(title_from_program_path(program_path), exception_message(failure),
                   ui::MessageBox::Echo::Always);
}

} // namespace

int run_program(ProgramEnvironment environment, const std::function<int()>& body) {
    assert(!environment.backend || !environment.lent_backend);
    if (!environment.backend && !environment.lent_backend) {
        ui::open_closed_standard_streams();
        auto opened = open_display(environment.application_id);
        if (!opened.backend) {
            std::cerr << ui::bounded_line(program_name(environment.program_path) + ": " +
                                          opened.error)
                      << '\n';
            return 1;
        }
        environment.backend = std::move(opened.backend);
    }
    ui::WindowSystem system = environment.lent_backend
                                  ? ui::WindowSystem(*environment.lent_backend)
                                  : ui::WindowSystem(std::move(environment.backend));
    std::exception_ptr failure;
    try {
        TApplication application(environment.program_path, std::move(environment.resources));
        try {
            return body();
        } catch (...) {
            failure = std::current_exception();
        }
        report_start_failure(environment.program_path, failure);
        return 1;
    } catch (...) {
        failure = std::current_exception();
    }
    // The application itself could not start.
    report_start_failure(environment.program_path, failure);
    return 1;
}

} // namespace vcl

#include "run_program.h"

#include "platform/ui/sdl_backend.h"
#include "platform/ui/wayland/display_choice.h"
#include "platform/ui/wayland/wayland_backend.h"
#include "platform/ui/window_system.h"

#include <cassert>
#include <iostream>

namespace vcl {
namespace {

// Wayland natively where the environment chooses it and a compositor answers; SDL on X11
// otherwise, which also says why when there is no display at all.
ui::OpenedBackend open_display(const std::string& app_id) {
    if (ui::choose_display(ui::process_environment) == ui::DisplayChoice::Wayland) {
        if (auto opened = ui::open_wayland_backend({.app_id = app_id}))
            return {std::move(opened->backend), std::move(opened->error)};
    }
    return ui::open_sdl_backend();
}

} // namespace

int run_program(ProgramEnvironment environment, const std::function<int()>& body) {
    assert(!environment.backend || !environment.lent_backend);
    if (!environment.backend && !environment.lent_backend) {
        auto opened = open_display(environment.app_id);
        if (!opened.backend) {
            std::string_view path = environment.program_path;
            std::cerr << path.substr(path.find_last_of('/') + 1) << ": " << opened.error << '\n';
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
        application.HandleException(failure);
        return 1;
    } catch (...) {
        failure = std::current_exception();
    }
    // The application itself could not start.
    show_error_box(title_from_program_path(environment.program_path), exception_message(failure));
    return 1;
}

} // namespace vcl

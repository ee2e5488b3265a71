#include "run_program.h"

#include "platform/ui/sdl_backend.h"
#include "platform/ui/window_system.h"

#include <cassert>
#include <iostream>

namespace vcl {

int run_program(ProgramEnvironment environment, const std::function<int()>& body) {
    assert(!environment.backend || !environment.lent_backend);
    if (!environment.backend && !environment.lent_backend) {
        auto opened = ui::open_sdl_backend(environment.application_id);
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

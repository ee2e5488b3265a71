#include "run_program.h"

#include "platform/ui/window_system.h"

namespace vcl {

int run_program(ui::Backend& display, ProgramEnvironment environment,
                const std::function<int()>& body) {
    ui::WindowSystem system(display);
    if (environment.message_box_observer)
        system.add_message_box_observer(*environment.message_box_observer);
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

#include "run_program.h"

#include "platform/ui/window_system.h"

namespace vcl {
namespace {

// A failure to start is said on standard error as well as in a box: the box may be unable to
// show its text (no memory for its glyphs, say), or be shown to nobody.
void report_start_failure(std::string_view program_path, std::exception_ptr failure) {
    show_error_box(title_from_program_path(program_path), exception_message(failure),
                   ui::MessageBox::Echo::Always);
}

} // namespace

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

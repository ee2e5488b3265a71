#include "display.h"

#include "application_id.h"
#include "platform/ui/sdl/sdl_backend.h"
#include "platform/ui/wayland/display_choice.h"
#include "platform/ui/wayland/wayland_backend.h"

namespace app {

// Wayland natively where the environment chooses it and a compositor answers; SDL on X11
// otherwise, which also says why when there is no display at all.
ui::OpenedBackend open_display() {
    if (ui::choose_display(ui::process_environment) == ui::DisplayChoice::Wayland) {
        if (auto opened = ui::open_wayland_backend({.app_id = application_id}))
            return {std::move(opened->backend), std::move(opened->error)};
    }
    return ui::open_sdl_backend(application_id);
}

} // namespace app

#include "display.h"

#include "application_id.h"
#if defined(__EMSCRIPTEN__)
#include "platform/ui/sdl/browser_backend.h"
#else
#include "platform/ui/sdl/sdl_backend.h"
#include "platform/ui/wayland/display_choice.h"
#include "platform/ui/wayland/wayland_backend.h"
#endif

namespace app {

// Wayland natively where the environment chooses it and a compositor answers; SDL on X11
// otherwise, which also says why when there is no display at all. In a browser, SDL on the
// page's canvas.
ui::OpenedBackend open_display() {
#if defined(__EMSCRIPTEN__)
    return ui::open_browser_backend();
#else
    if (ui::choose_display(ui::process_environment) == ui::DisplayChoice::Wayland) {
        if (auto opened = ui::open_wayland_backend({.app_id = application_id}))
            return {std::move(opened->backend), std::move(opened->error)};
    }
    return ui::open_sdl_backend(application_id);
#endif
}

} // namespace app

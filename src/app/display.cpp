#include "display.h"

#include "application_id.h"
#if defined(__EMSCRIPTEN__)
#include "platform/ui/sdl/browser_backend.h"
#else
#include "platform/ui/sdl/sdl_backend.h"
#endif

namespace app {

// SDL, on X11 or Wayland; in a browser, SDL on the page's canvas.
ui::OpenedBackend open_display() {
#if defined(__EMSCRIPTEN__)
    return ui::open_browser_backend();
#else
    return ui::open_sdl_backend(application_id);
#endif
}

} // namespace app

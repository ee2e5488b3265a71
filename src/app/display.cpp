#include "display.h"

#include "platform/ui/sdl/sdl_backend.h"

namespace app {

// SDL, on X11 or Wayland: the one display that can be picked so far.
ui::OpenedBackend open_display() {
    return ui::open_sdl_backend();
}

} // namespace app

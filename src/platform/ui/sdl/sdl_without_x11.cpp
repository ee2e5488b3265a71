// The SDL backend in a build without X11, such as the browser's: SDL is all there is.

#include "sdl_on_x11.h"

namespace ui {

std::unique_ptr<SdlOnX11> open_sdl_on_x11() {
    return nullptr;
}

std::string x_display_failure_for_sdl(int) {
    return {};
}

} // namespace ui

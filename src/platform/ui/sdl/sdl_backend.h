#pragma once

// The program's display: SDL2 on X11 or Wayland. Windows are resizable and maximisable,
// pixels are presented through the window surface (X shared memory on X11, no GL), the loop
// sleeps in SDL_WaitEvent, and the density comes from the desktop's Xft.dpi, or on Wayland
// without one from the output (sdl_video_driver.h).
//
// Frames: under a window manager a window's outer rectangle is the one asked for and the
// client area is what the manager's frame leaves of it, learnt once the window is mapped.
// Without one nothing draws a frame, and the window is laid out as if it had the standard
// frame (4-pixel border, 19-pixel caption), so the client area sits where it would.

#include "platform/ui/backend.h"

#include <string_view>

namespace ui {

// Fails when no display is set (SDL would quietly fall back to drawing nowhere), SDL cannot
// reach the one that is, or its windows would get no surface to show pixels in. The
// application id, where given, is the windows' X11 class and Wayland app id, by which desktops
// find the program's desktop file; the variables SDL reads for them, where set, still win.
[[nodiscard]] OpenedBackend open_sdl_backend(std::string_view application_id = {});

} // namespace ui

#pragma once

// The program's display on a Wayland compositor, spoken to directly: windows are xdg-shell
// toplevels in frames of their own, their pixels two shared-memory buffers
// drawn in place, the keyboard read through xkbcommon, the loop asleep in poll.
//
// Density and sizes: the density is 96 times the largest scale factor of the outputs, and
// every window's buffers are committed at that scale, so the window system draws and receives
// input in device pixels and nothing is resampled. A sizeable window is asked for at its
// designed size, which is the compositor's units at every scale; a dialog is laid out at the
// density, in device pixels. The density is read once, as the program adapts its layout once:
// a window moved to an output of another scale keeps its buffer scale, and the compositor
// scales it there.

#include "platform/ui/backend.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

struct WaylandBackendOptions {
    // Names the program's desktop entry to the compositor.
    std::string app_id;
};

struct OpenedWayland {
    std::unique_ptr<Backend> backend; // null on failure
    std::string error;                // one line naming the display, when it failed
};

// nullopt when WAYLAND_DISPLAY is unset or names no compositor that answers: the display is
// then another's to find (or to report missing).
[[nodiscard]] std::optional<OpenedWayland> open_wayland_backend(const WaylandBackendOptions&);

} // namespace ui

#pragma once

// The program's display in a web browser: SDL2's browser driver and the page's one canvas.
//
// The canvas is the screen, and the main window's client area fills it: the size the window
// asks for is taken in CSS pixels, the page's own, and the canvas holds that many device pixels
// to each (devicePixelRatio), so that the density is 96 times the ratio and every picture is
// shown pixel for pixel, never resampled. The main window's frame lies outside the canvas.
// Other windows (message boxes) are drawn over it, each with a frame of the display's own
// (browser_frame.h). The canvas's pixels are converted from the window system's into the
// format SDL's surface has, whatever it is.
//
// The loop sleeps until the page has an event for it (browser_page.h): the program's one stack
// waits there while the browser runs.

#include "platform/ui/backend.h"

namespace ui {

// Fails when SDL cannot start in the page.
[[nodiscard]] OpenedBackend open_browser_backend();

} // namespace ui

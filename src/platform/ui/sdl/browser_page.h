#pragma once

// What the browser display needs of the page beyond SDL: its density, the size its canvas
// takes in the page's layout, a wait that sleeps until the page has an event for the program,
// and the notices the page shows to the learner (the first frame drawn). Only the browser
// build has these.

#include "platform/ui/geometry.h"

#include <optional>

namespace ui::browser {

// The page's device pixels to a CSS pixel (devicePixelRatio); 1 where it gives none.
[[nodiscard]] double device_pixel_ratio();

// Sets the canvas's size in the page's layout, in CSS pixels; its pixels are SDL's.
void set_canvas_css_size(Size);

// Sleeps until one of the page's input events (mouse, keys, focus, resizing) has been handled
// by SDL, a wake() arrives, or `timeout_ms` have passed (none: no limit). The program's stack
// waits through the sleep and the page runs meanwhile.
void wait_for_page_event(std::optional<int> timeout_ms);

// Ends a wait_for_page_event() that is sleeping, or the next one at once.
void wake_page_wait();

// Tells the page that the program has drawn its first frame: the canvas's "firstframe" event.
void announce_first_frame();

// The SDL event type the page's close button pushes (tb_close_main_window below): the main
// window's close box, which the canvas does not show.
void set_close_request_type(unsigned type);

} // namespace ui::browser

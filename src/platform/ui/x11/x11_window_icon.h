#pragma once

// A window's icon as X desktops read it: the property _NET_WM_ICON, one list of 32-bit items
// holding each picture as its width, its height and its pixels (0xAARRGGBB, rows from the
// top), for the window manager and the task bar to pick the size they show.

#include "platform/ui/backend.h"

#include <span>

struct _XDisplay; // Xlib's Display

namespace ui {

// Replaces the property on `window`, or removes it when there is no picture; a picture whose
// pixels do not match its size is left out. Sent in requests of at most 64 KiB, so that the
// largest picture needs no big request and no copy of the whole list is made.
void set_x11_window_icon(_XDisplay*, unsigned long window, std::span<const IconImage>);

} // namespace ui

#pragma once

// A message box as X desktops read it: the window type _NET_WM_WINDOW_TYPE_DIALOG, and in
// _MOTIF_WM_HINTS only the functions a box has (moving and closing), so that the window
// manager offers neither minimizing nor maximizing a box that keeps its owner waiting.

struct _XDisplay; // Xlib's Display

namespace ui {

// To be set before the window is mapped: window managers read both when they frame it.
void mark_x11_dialog(_XDisplay*, unsigned long window);

} // namespace ui

/*
 * Writes a window's type and its Motif hints as two properties, each replacing any earlier value,
 * then flushes the requests to the server.
 */
#include "x11_dialog.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ui {

void mark_x11_dialog(_XDisplay* display, unsigned long window) {
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    // flags, functions, decorations, input mode, status (format 32: longs for Xlib).
    constexpr long functions_and_decorations = 1L | 2L;
    // Function bit 1 would mean all functions and turn the other bits into exceptions, so it stays
    // clear and 4 | 32 = 36 allows just these two.
    constexpr long move = 4L, close = 32L;
    constexpr long border = 2L, title = 8L, menu = 16L;
    const long hints[5] = {functions_and_decorations, move | close, border | title | menu, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(display);
}

} // namespace ui

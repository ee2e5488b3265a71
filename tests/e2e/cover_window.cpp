/*
 * Puts one window on the server in the constructor and takes it away in the destructor, which uses
 * the stored display reference again, so the display must outlive the cover.
 */
#include "cover_window.h"

#include <X11/Xlib.h>

namespace e2e {

CoverWindow::CoverWindow(const XDisplay& display, const Rect& area, Rgb colour)
    : m_display(display) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Packs red, green and blue as 0xRRGGBB: {0x20, 0x40, 0x60} becomes 0x204060.
    attributes.background_pixel = (unsigned long)(colour.r) << 16 | colour.g << 8 | colour.b;
    m_window = XCreateWindow(display.raw(), display.root(), area.x, area.y, unsigned(area.width),
                             unsigned(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display.raw(), m_window);
    display.sync();
}

CoverWindow::~CoverWindow() {
    XDestroyWindow(m_display.raw(), m_window);
    m_display.sync();
}

} // namespace e2e

#pragma once

// Whatever shows the program's client area to a test: its window on the test's X server, or
// its surface as a compositor nested on that server draws it.

#include "support.h"

namespace e2e {

class ClientView {
public:
    // The whole client area as the screen shows it; empty while it cannot be seen.
    virtual Image capture_client() const = 0;

protected:
    ~ClientView() = default;
};

// A window the test found itself on its X server, as a view of its client area.
class XWindowView final : public ClientView {
public:
    XWindowView(const XDisplay& display, WindowId window) : m_display(display), m_window(window) {}
    Image capture_client() const override {
        const Rect client = m_display.client_rect(m_window);
        return m_display.capture(m_window, {0, 0, client.width, client.height});
    }

private:
    const XDisplay& m_display;
    WindowId m_window;
};

} // namespace e2e

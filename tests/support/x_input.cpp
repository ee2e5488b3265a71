/*
 * Fakes pointer and key events over the XDisplay's connection, which must outlive this object. The
 * public methods sync before returning, so the server has the events by then, though the program
 * may not have handled them yet. The fake_ helpers only queue, which lets a click go out as one
 * batch.
 */
#include "support/x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace test_support {

XInput::XInput(const XDisplay& display) : m_display(display) {
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display.raw(), &event_base, &error_base, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
}

void XInput::move_to(Point p) const {
    fake_motion(p);
    m_display.sync();
}

void XInput::fake_motion(Point p) const {
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(m_display.raw(), -1, p.x, p.y, CurrentTime);
}

void XInput::fake_button(unsigned which, bool down) const {
    XTestFakeButtonEvent(m_display.raw(), which, down ? True : False, CurrentTime);
}

void XInput::button(unsigned which, bool down) const {
    fake_button(which, down);
    m_display.sync();
}

// The server takes the three in order; one round trip makes sure it has them.
void XInput::click(Point p, unsigned which) const {
    fake_motion(p);
    fake_button(which, true);
    fake_button(which, false);
    m_display.sync();
}

void XInput::drag(Point from, Point to, unsigned which, std::chrono::milliseconds pause) const {
    move_to(from);
    button(which, true);
    std::this_thread::sleep_for(pause);
    // Intermediate positions, as a hand makes them; a toolkit may ignore a jump.
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps short moves from vanishing: from 100 to 120 the first
        // step is 100 + 20 * 1 / 8 = 102, and the eighth lands exactly on 120.
        move_to({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        std::this_thread::sleep_for(pause);
    }
    button(which, false);
}

// All keys are looked up before one is pressed, so an unknown one throws with no key left down. A
// key code says nothing of Shift, so a capital letter needs the Shift key in the list.
void XInput::press_keys(std::initializer_list<KeySymbol> keys) const {
    std::vector<KeyCode> codes;
    for (const KeySymbol key : keys) {
        const KeyCode code = XKeysymToKeycode(m_display.raw(), key);
        if (code == 0)
            throw std::runtime_error("no key code for keysym " + std::to_string(key));
        codes.push_back(code);
    }
    for (const KeyCode code : codes)
        XTestFakeKeyEvent(m_display.raw(), code, True, CurrentTime);
    m_display.sync();
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        XTestFakeKeyEvent(m_display.raw(), *it, False, CurrentTime);
    m_display.sync();
}

} // namespace test_support

#pragma once

// Input as a user gives it: XTest fakes the pointer and the keyboard at the server, so the
// events reach the program through the same route as real ones (grabs, focus, the window
// manager's key bindings included).

#include "support/image.h"
#include "support/x_display.h"

#include <chrono>
#include <initializer_list>

namespace test_support {

class XInput {
public:
    // Throws std::runtime_error when the server lacks XTest.
    explicit XInput(const XDisplay&);

    // Root coordinates.
    void move_to(Point) const;
    void click(Point, unsigned button = 1) const;
    // `pause` after the press and after each step: a client that starts the drag itself (a
    // frame's edge asking the compositor to resize) needs the button still held when it asks.
    void drag(Point from, Point to, unsigned button = 1,
              std::chrono::milliseconds pause = std::chrono::milliseconds(10)) const;

    // Presses the keys in order and releases them in reverse: {XK_Alt_L, XK_F4} is Alt+F4.
    void press_keys(std::initializer_list<KeySymbol>) const;
    void press_key(KeySymbol key) const { press_keys({key}); }

private:
    // Each sent without waiting for the server.
    void fake_motion(Point) const;
    void fake_button(unsigned button, bool down) const;
    void button(unsigned button, bool down) const;

    const XDisplay& m_display;
};

} // namespace test_support

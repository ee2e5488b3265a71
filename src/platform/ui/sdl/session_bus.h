#pragma once

// SDL talks to the desktop's session message bus where there is one (to hold off the screen
// saver, to reach an input method). Where there is none, the bus library would start one of
// its own through dbus-launch, which leaves a daemon running after the program has ended;
// the program needs no bus for anything it does.

namespace ui {

// Before SDL_Init. Where no session bus can be found (none named in DBUS_SESSION_BUS_ADDRESS,
// no socket at $XDG_RUNTIME_DIR/bus), names an address that reaches none, so that the bus
// library fails to connect rather than start one. A session's own bus is left alone.
void keep_from_starting_a_session_bus();

} // namespace ui

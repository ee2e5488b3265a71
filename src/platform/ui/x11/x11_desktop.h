#pragma once

// What the X desktop tells a client beyond what SDL passes on: the density it publishes
// (the Xft.dpi resource), whether a window manager runs, and the frame it gives a window.
// Read over a connection of its own, held for as long as this lives.

#include "platform/ui/backend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

struct _XDisplay; // Xlib's Display

namespace ui {

// Xlib's default reaction to an error is to end the process. An error about a window that is
// already gone (SDL tidying up after a window manager's close, on a loaded machine) must not
// turn a clean exit into a failure: while one of these lives, errors are logged and the program
// goes on. SDL keeps the handler it finds when it opens its connections and puts it back when
// it quits, before it closes them: this must be made before SDL starts and outlive its end.
class LoggedXErrors {
public:
    LoggedXErrors();
    ~LoggedXErrors();
    LoggedXErrors(const LoggedXErrors&) = delete;
    LoggedXErrors& operator=(const LoggedXErrors&) = delete;

private:
    void (*m_previous)(); // Xlib's handler type names a struct that cannot be declared here
};

// Why `connections` connections at once cannot be made to the X display that DISPLAY names
// (as many as a client that failed needed), for the user: the display and the system's
// reason. Empty if they can be made after all.
[[nodiscard]] std::string x_display_failure(int connections = 1);

class X11Desktop {
public:
    // nullptr if no X display can be opened (none set, or a Wayland session without one).
    [[nodiscard]] static std::unique_ptr<X11Desktop> open();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The screen DISPLAY names (":0.1" names screen 1), where windows are to open.
    [[nodiscard]] int default_screen() const;
    // Xft.dpi rounded, where set to a sensible value; else 96.
    [[nodiscard]] int dpi() const;
    // Xft.dpi rounded, where set to a sensible value; nullopt where none can be read.
    [[nodiscard]] std::optional<int> published_dpi() const;
    // A window manager that follows the desktop conventions announces itself on the root
    // window (_NET_SUPPORTING_WM_CHECK, pointing at a window that points at itself).
    [[nodiscard]] bool has_window_manager() const;
    // The frame the window manager put round an X window (_NET_FRAME_EXTENTS); nullopt until
    // it has, or without one.
    [[nodiscard]] std::optional<FrameInsets> frame_extents(unsigned long window) const;
    // The frame the window manager will put round an X window not mapped yet, asked for with
    // _NET_REQUEST_FRAME_EXTENTS; nullopt where it does not offer that, or gives no answer
    // within `patience`.
    [[nodiscard]] std::optional<FrameInsets>
    announced_frame_extents(unsigned long window, std::chrono::milliseconds patience) const;
    // Resizes an X window that is not mapped yet, and waits up to `patience` for the server
    // to have done it (a window manager takes the request and passes it on). False if it did
    // not within that time.
    bool resize_unmapped(unsigned long window, Size size, std::chrono::milliseconds patience) const;

private:
    explicit X11Desktop(_XDisplay*);
    [[nodiscard]] bool supports(const char* hint) const;

    _XDisplay* m_display;
};

} // namespace ui

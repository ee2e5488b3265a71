#pragma once

// The tests' own connection to the X server: finding the program's window, reading its
// geometry and properties, reading its pixels back and sending it what a window manager would.
// Every question is asked of the server, never of the program.

#include "support/image.h"

#include <optional>
#include <string>
#include <vector>

// Xlib's own headers define macros (None, Bool, Status) that break other headers, gtest's
// among them, so only the client's sources include them; its headers name X types thus.
struct _XDisplay;

namespace test_support {

using WindowId = unsigned long;  // an X Window
using AtomId = unsigned long;    // an X Atom
using KeySymbol = unsigned long; // an X KeySym

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // rows top first
};

class XDisplay {
public:
    // Throws std::runtime_error when the server does not answer within the default timeout.
    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    _XDisplay* raw() const { return m_display; }
    WindowId root() const;
    AtomId atom(const char* name) const;
    void sync() const;

    // A viewable window anywhere in the tree whose _NET_WM_NAME (or, lacking it, WM_NAME)
    // equals `title`.
    std::optional<WindowId> find_window(const std::string& title) const;
    std::optional<std::string> title(WindowId) const;
    bool is_viewable(WindowId) const;

    // The client area in root coordinates; empty when the window has gone.
    Rect client_rect(WindowId) const;
    // A point of the window's in root coordinates; nullopt when the window has gone.
    std::optional<Point> to_root(WindowId, Point) const;
    std::optional<FrameExtents> frame_extents(WindowId) const;
    std::vector<long> cardinal_property(WindowId, const char* name) const;
    // The atoms of an ATOM-typed property, by name; empty if it is not set.
    std::vector<std::string> atom_property(WindowId, const char* name) const;
    std::optional<WindowId> window_property(WindowId, const char* name) const;
    std::vector<IconImage> icons(WindowId) const;
    // WM_CLASS: the instance's name, then the class; nullopt if the window has none.
    std::optional<std::pair<std::string, std::string>> class_hint(WindowId) const;
    std::optional<WindowId> active_window() const;

    // The pixels of `area` (window coordinates) as the screen shows them, windows above it
    // included; empty if the window is not viewable or `area` is not wholly inside the window
    // and on the screen.
    Image capture(WindowId, const Rect& area) const;
    // The same without asking first whether it can be read: one round trip, for a caller
    // polling fast; empty whenever the server refuses.
    Image read_back(WindowId, const Rect& area) const;
    Image capture_screen() const;

    // Requests to the server, as a window manager, a pager or the user makes them.
    void set_input_focus(WindowId) const;
    void resize(WindowId, int width, int height) const;
    void iconify(WindowId) const;
    void map(WindowId) const;
    // What any client may do to any window: destroy it.
    void destroy(WindowId) const;

    // What a window manager does: WM_PROTOCOLS/WM_DELETE_WINDOW to the window itself.
    void send_delete_request(WindowId) const;
    // What a pager does: a message to the root window about `window`.
    void send_root_message(WindowId window, const char* type, long l0, long l1 = 0, long l2 = 0,
                           long l3 = 0) const;

    // The count of protocol errors the server has reported on this connection so far.
    int error_count() const;

private:
    _XDisplay* m_display = nullptr;
};

} // namespace test_support

#pragma once

// One run of the program on a Wayland compositor of its own, nested on an X server of its
// own: the program gets WAYLAND_DISPLAY and the compositor's XDG_RUNTIME_DIR, and no DISPLAY.
// Its client area is found on the output by picture A, where the first screen shows it, and
// read back from the X server's root; input goes through XTest to the compositor's window.
// Everything is ended in reverse order when the session goes; when the test failed, the
// program's output, the compositor's log and a picture of the screen are reported first.

#include "client_view.h"
#include "compositor.h"
#include "form_layout.h"
#include "screen_wait.h"
#include "support.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace e2e {

struct WaylandOptions {
    // Changes to the program's environment beyond the session's own.
    std::map<std::string, std::optional<std::string>> environment;
    // No: the session does not look for the program's window (it is expected to fail).
    bool wait_for_window = true;
    // The test's X server, whose density the compositor reports for its output.
    ScreenOptions screen;
    // The program also gets the X server as DISPLAY, as a Wayland session's Xwayland gives it.
    bool with_x_display = false;
    // The compositor's output scale; the program lays its window out at 96 times it.
    int scale = 1;
    // The keyboard layout the compositor takes from the X server (setxkbmap's name); the
    // server's default where unset.
    std::optional<std::string> keyboard_layout;
};

// The client area in the compositor's units at every scale: the designed outer size of 620 by
// 614 less the frame's title bar of 24 and its outline of a unit each side.
constexpr int wayland_client_width = 618;
constexpr int wayland_client_height = 589;

// The frame's title bar has the desktop scheme's caption colour, the active one while its
// window has the keyboard.
constexpr Rgb active_title_bar{153, 180, 209};
constexpr Rgb inactive_title_bar{191, 205, 219};

class WaylandSession final : public ClientView {
public:
    // Returns once the program's first screen is on the output. Throws std::runtime_error
    // when something does not start or the window never shows.
    explicit WaylandSession(WaylandOptions = {});
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    const XServer& server() const { return *m_server; }
    const XInput& input() const { return *m_input; }
    const Compositor& compositor() const { return *m_compositor; }
    ChildProcess& program() { return *m_program; }

    // Where `picture` shows whole on the compositor's output, in root coordinates.
    std::optional<Point> find_on_output(const Image& picture) const;
    Image capture_output() const;

    // Root coordinates of the client area, as found at start from where A stands.
    Rect client_rect() const { return m_client; }
    int scale() const { return m_scale; }
    // The window's layout at the session's density.
    layout::Adapted layout() const { return {layout::text_height_at_scale(m_scale)}; }
    // Ends the compositor at once, as a crash would.
    void kill_compositor() { m_compositor->kill(); }
    Image capture_client() const override;

    // Client coordinates. The compositor takes a click where the motion before it left the
    // pointer, so both move first.
    void move_to(Point) const;
    void click(Point) const;
    // With the first button held, in steps, as a hand drags.
    void drag(Point from, Point to) const;

    std::string diagnostics() const;

private:
    void report_failure() const;
    // Brings the pointer to `p` (client coordinates) so that the compositor sees it there.
    Point reach(Point p) const;

    TempDir m_temp;
    std::unique_ptr<XServer> m_server;
    std::unique_ptr<XDisplay> m_display;
    std::unique_ptr<XInput> m_input;
    std::unique_ptr<Compositor> m_compositor;
    std::unique_ptr<ChildProcess> m_program;
    Rect m_client;
    int m_scale = 1;
};

} // namespace e2e

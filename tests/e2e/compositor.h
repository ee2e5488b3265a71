#pragma once

// A Wayland compositor nested on the test's X server: weston's x11 backend draws its output in
// one X window with the pixman renderer, so the server's pixels are the compositor's and XTest
// input on that window is the compositor's input (weston's headless backend has no seat, which
// SDL needs). It has a runtime folder of its own (mode 0700, for XDG_RUNTIME_DIR), its
// socket in it, no panel and no animations, so a client's pixels are final once drawn.

#include "support.h"

#include <memory>
#include <string>

namespace e2e {

class Compositor {
public:
    // The output's size in the compositor's units; its window on the X server is `scale`
    // times as large each way, which the test's screen must hold whole.
    static constexpr int output_width = 760;
    static constexpr int output_height = 720;
    // The desktop's colour, where no client draws.
    static constexpr Rgb background{0x20, 0x40, 0x60};

    // Returns once the output shows the desktop; throws std::runtime_error if it never does.
    Compositor(const TempDir&, const std::string& x_display_name, const XDisplay&, int scale = 1);

    const std::string& runtime_dir() const { return m_runtime_dir; }
    const std::string& socket_name() const { return m_socket_name; }
    // The output's window, and where it stands in root coordinates.
    WindowId window() const { return m_window; }
    Rect output_rect() const;
    pid_t pid() const { return m_process->pid(); }
    int scale() const { return m_scale; }
    // Kills it at once, as a crash would; returns when it is gone.
    void kill();
    std::string log() const { return m_process->read_stderr(); }

private:
    const XDisplay& m_display;
    std::string m_runtime_dir;
    std::string m_socket_name;
    std::unique_ptr<ChildProcess> m_process;
    WindowId m_window = 0;
    int m_scale = 1;
};

} // namespace e2e

#pragma once

// One run of a program on a server of its own: Xvfb, optionally openbox, the program started
// as a user starts it, and the tests' connection to the server. Everything is ended in reverse
// order when the session goes, whether the test passed or not; when it failed, the program's
// output, the servers' logs and a picture of the screen are reported first.

#include "client_view.h"
#include "support.h"
#include "window_manager.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace e2e {

enum class WithWindowManager { No, Yes };
enum class WithDisplay { Yes, No, OnlyServer };

struct SessionOptions {
    WithWindowManager window_manager = WithWindowManager::No;
    ScreenOptions screen;
    // The program and the caption of its window; by default the program under test.
    std::vector<std::string> argv;
    std::string title;
    // No: the program gets no DISPLAY at all, and the session does not look for a window.
    // OnlyServer: the program gets the server, and the session does not look for a window.
    WithDisplay display = WithDisplay::Yes;
    // Changes to the program's environment beyond the session's own: a value sets the
    // variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;

    // The program under test under openbox, the screen at `dpi` if given.
    static SessionOptions framed(std::optional<int> dpi = std::nullopt) {
        SessionOptions options;
        options.window_manager = WithWindowManager::Yes;
        options.screen.dpi = dpi;
        return options;
    }
    static SessionOptions without_display() {
        SessionOptions options;
        options.display = WithDisplay::No;
        return options;
    }
};

class ProgramSession final : public ClientView {
public:
    static constexpr const char* program_title = "Afficher un Bitmap transparent";

    // The program under test, from E2E_PROGRAM. Throws std::runtime_error when unset.
    static std::string program_path();

    // Returns once the program's window is viewable (and framed, with a window manager).
    // Throws std::runtime_error when something does not start or the window never shows.
    explicit ProgramSession(SessionOptions = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    const XServer& server() const { return *m_server; }
    const XDisplay& display() const { return *m_display; }
    const XInput& input() const { return *m_input; }
    ChildProcess& program() { return *m_program; }
    const TempDir& temp() const { return m_temp; }
    bool has_window_manager() const { return m_window_manager != nullptr; }

    WindowId window() const { return m_window; }
    // Root coordinates of the client area, asked of the server each time.
    Rect client_rect() const { return m_display->client_rect(m_window); }
    // The whole client area as the screen shows it; empty while the window is not viewable.
    Image capture_client() const override;

    // Client coordinates.
    void click(Point) const;
    void move_to(Point) const;

    // The window's outer rectangle, frame included, from _NET_FRAME_EXTENTS; empty without.
    Rect outer_rect() const;
    // Waits until the outer rectangle is `wanted`: a program may set its size once it knows
    // its frame. Says what it was instead.
    testing::AssertionResult wait_for_outer_rect(const Rect& wanted) const;

    // Waits for the program's window to be the window manager's active one.
    bool wait_until_active() const;

    // Output, logs and window state, for a failure message.
    std::string diagnostics() const;

private:
    void report_failure() const;

    SessionOptions m_options;
    TempDir m_temp;
    std::unique_ptr<XServer> m_server;
    std::unique_ptr<XDisplay> m_display;
    std::unique_ptr<XInput> m_input;
    std::unique_ptr<WindowManager> m_window_manager;
    std::unique_ptr<ChildProcess> m_program;
    WindowId m_window = 0;
};

// A program's data segment in bytes, from /proc; 0 if it cannot be read.
rlim_t data_segment(pid_t pid);

} // namespace e2e

/*
 * Runs weston as a child process, drawing its desktop in a window on the test's X server. The
 * constructor prepares a runtime folder, a socket name and a configuration, starts weston, then
 * polls until its desktop shows or it has ended. The window found by that wait is the one
 * output_rect measures later.
 */
#include "compositor.h"

#include "support.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {

namespace {

// The constructor finds weston's window by this title; under any other, its wait would time out
// and throw.
constexpr const char* output_title = "Weston Compositor - screen0";

// No panel, no screen lock, no animation: nothing but the clients changes the output.
constexpr const char* configuration = R"([core]
idle-time=0

[shell]
panel-position=none
background-color=0xff204060
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
)";

bool exists(const std::string& path) {
    // lstat does not follow links, so a dangling link still counts as a taken name.
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// The folder is the test's own, so a name is free unless this run made it already.
std::string free_socket_name(const std::string& folder) {
    for (int n = 0;; ++n) {
        const std::string name = "wayland-e2e-" + std::to_string(n);
        if (!exists(folder + "/" + name) && !exists(folder + "/" + name + ".lock"))
            return name;
    }
}

} // namespace

Compositor::Compositor(const TempDir& temp, const std::string& x_display_name,
                       const XDisplay& display, int scale)
    : m_display(display), m_runtime_dir(temp.file("runtime")), m_scale(scale) {
    // Fails as well when the folder already exists.
    if (mkdir(m_runtime_dir.c_str(), 0700) != 0)
        throw std::runtime_error("mkdir " + m_runtime_dir + ": " + std::strerror(errno));
    m_socket_name = free_socket_name(m_runtime_dir);
    const std::string config = temp.file("weston.ini");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // weston starts.
    std::ofstream(config) << configuration;

    ChildOptions child;
    child.argv = {"weston",
                  "--backend=x11-backend.so",
                  "--use-pixman",
                  "--socket=" + m_socket_name,
                  "--config=" + config,
                  "--width=" + std::to_string(output_width),
                  "--height=" + std::to_string(output_height),
                  "--scale=" + std::to_string(scale)};
    child.environment["DISPLAY"] = x_display_name;
    child.environment["XDG_RUNTIME_DIR"] = m_runtime_dir;
    // Unset, so that weston and its clients do not inherit a Wayland session from the tests' own
    // environment.
    child.environment["WAYLAND_DISPLAY"] = std::nullopt;
    child.environment["WAYLAND_SOCKET"] = std::nullopt;
    child.stderr_path = temp.file("weston.log");
    m_process = std::make_unique<ChildProcess>(std::move(child));

    const bool ready = wait_until([&] {
        // An early end also stops the wait, rather than letting it run to its timeout; the check
        // after it tells the two apart.
        if (m_process->poll_exit())
            return true;
        if (!exists(m_runtime_dir + "/" + m_socket_name))
            return false;
        const auto found = m_display.find_window(output_title);
        if (!found)
            return false;
        m_window = *found;
        // The top-right corner: weston draws its pointer at the top-left until it sees motion,
        // and the pointer starts in the middle.
        const Image corner = m_display.capture(m_window, {output_width * scale - 1, 0, 1, 1});
        // An empty capture has no pixel to read, so that is tested first.
        return !corner.empty() && corner.at(0, 0) == background;
    });
    if (!ready || m_process->poll_exit())
        throw std::runtime_error("weston did not show its desktop; its log:\n" + log());
}

// SIGKILL cannot be caught, so weston gets no chance to close its clients' connections in order.
void Compositor::kill() {
    ::kill(m_process->pid(), SIGKILL);
    (void)m_process->wait_for_exit(default_timeout);
}

Rect Compositor::output_rect() const {
    return m_display.client_rect(m_window);
}

} // namespace e2e

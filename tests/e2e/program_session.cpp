/*
 * Brings up a private X server, its helpers and one program, then waits for the program's window
 * and lets tests act on it in client coordinates. The constructor does all the starting; the other
 * methods ask the server afresh for the window's position and convert between client and root
 * coordinates. When a test fails, the destructor prints the collected output and saves the screen
 * while the processes are still there to be asked.
 */
#include "program_session.h"

#include "png_file.h"
#include "support.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// No test is current outside a test's own run, as in a suite's set-up; the result of the whole run
// so far is used then.
bool current_test_failed() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test)
        return test->result()->Failed();
    return testing::UnitTest::GetInstance()->Failed();
}

std::string current_test_name() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test)
        return std::string(test->test_suite_name()) + "." + test->name();
    const auto* suite = testing::UnitTest::GetInstance()->current_test_suite();
    return suite ? std::string(suite->name()) : "session";
}

// Keeps the end, where the last messages are: 5000 characters become "..." and the final 4000.
std::string tail(const std::string& text, std::size_t limit = 4000) {
    return text.size() <= limit ? text : "..." + text.substr(text.size() - limit);
}

} // namespace

std::string ProgramSession::program_path() {
    const char* path = std::getenv("E2E_PROGRAM");
    if (!path || !*path)
        throw std::runtime_error("E2E_PROGRAM does not name the program under test");
    return path;
}

// Each part needs the ones before it: the connection needs the server's name, and the program
// starts last so that the window manager is constructed before it. The early returns leave later
// members null or m_window 0; with WithDisplay::No, server(), display() and input() must not be
// called.
ProgramSession::ProgramSession(SessionOptions options) : m_options(std::move(options)) {
    if (m_options.argv.empty())
        m_options.argv = {program_path()};
    if (m_options.title.empty())
        m_options.title = program_title;

    ChildOptions child;
    child.argv = m_options.argv;
    child.stdout_path = m_temp.file("program.out");
    child.stderr_path = m_temp.file("program.err");
    // Without this variable a toolkit that prefers Wayland cannot open its window on the desktop's
    // compositor instead of the private server.
    child.environment["WAYLAND_DISPLAY"] = std::nullopt;
    // Standard error is the program's own: no statistics of the leak checker's suppressions.
    child.environment["LSAN_OPTIONS"] =
        sanitizer_options_with("LSAN_OPTIONS", "print_suppressions=0");
    // Applied after the defaults above, so a test's LSAN_OPTIONS replaces the session's. DISPLAY
    // is set later still and cannot be changed this way.
    for (const auto& [name, value] : m_options.environment)
        child.environment[name] = value;
    if (m_options.display == WithDisplay::No) {
        child.environment["DISPLAY"] = std::nullopt;
        m_program = std::make_unique<ChildProcess>(std::move(child));
        return;
    }

    m_server = std::make_unique<XServer>(m_temp.path(), m_options.screen);
    m_display = std::make_unique<XDisplay>(m_server->display_name());
    m_input = std::make_unique<XInput>(*m_display);
    if (m_options.window_manager == WithWindowManager::Yes)
        m_window_manager =
            std::make_unique<WindowManager>(m_temp, m_server->display_name(), *m_display);
    // Park the pointer away from where the window will be, as a user's hand rests somewhere.
    m_input->move_to({XServer::screen_width - 1, XServer::screen_height - 1});

    child.environment["DISPLAY"] = m_server->display_name();
    m_program = std::make_unique<ChildProcess>(std::move(child));
    if (m_options.display == WithDisplay::OnlyServer)
        return;

    // An exit of the program also ends the wait, so a failed start is reported without sitting out
    // the timeout.
    const bool shown = wait_until([&] {
        if (m_program->poll_exit())
            return true;
        const auto found = m_display->find_window(m_options.title);
        if (!found)
            return false;
        m_window = *found;
        // m_window is already set while the frame is still awaited, so a non-zero m_window does
        // not by itself mean that the window is ready.
        return !has_window_manager() || m_display->frame_extents(m_window).has_value();
    });
    // `shown` is also true after an early exit, hence the further conditions. The destructor does
    // not run for an object whose constructor throws, so the diagnostics travel in the message.
    if (!shown || m_window == 0 || m_program->poll_exit())
        throw std::runtime_error("the window \"" + m_options.title + "\" did not appear\n" +
                                 diagnostics());
}

ProgramSession::~ProgramSession() {
    if (current_test_failed())
        report_failure();
    // Members go in reverse order: the program, then openbox, the connection and the server.
}

Image ProgramSession::capture_client() const {
    const Rect client = client_rect();
    return m_display->capture(m_window, {0, 0, client.width, client.height});
}

// With the client area at (150, 120), a click at (20, 30) goes to (170, 150) on the screen.
void ProgramSession::click(Point p) const {
    const Rect client = client_rect();
    m_input->click({client.x + p.x, client.y + p.y});
}

void ProgramSession::move_to(Point p) const {
    const Rect client = client_rect();
    m_input->move_to({client.x + p.x, client.y + p.y});
}

// A client area of {206, 119, 612, 587} in a frame of 4 left, right and bottom and 23 on top gives
// {202, 96, 620, 614}.
Rect ProgramSession::outer_rect() const {
    const auto frame = m_display->frame_extents(m_window);
    if (!frame)
        return {};
    const Rect client = client_rect();
    return {client.x - frame->left, client.y - frame->top,
            client.width + frame->left + frame->right, client.height + frame->top + frame->bottom};
}

testing::AssertionResult ProgramSession::wait_for_outer_rect(const Rect& wanted) const {
    if (wait_until([&] { return outer_rect() == wanted; }))
        return testing::AssertionSuccess();
    // Both values are read again after the timeout, so the message describes the window at this
    // moment, not at the last comparison.
    const auto frame = m_display->frame_extents(m_window);
    auto failure = testing::AssertionFailure()
                   << "the outer rectangle is " << to_string(outer_rect()) << ", not "
                   << to_string(wanted);
    if (frame)
        failure << " (frame extents: left " << frame->left << ", right " << frame->right << ", top "
                << frame->top << ", bottom " << frame->bottom << ")";
    return failure;
}

bool ProgramSession::wait_until_active() const {
    return wait_until([&] { return m_display->active_window() == m_window; });
}

// Also called from the constructor on a half-built session, so each part is tested before it is
// asked.
std::string ProgramSession::diagnostics() const {
    std::string text;
    if (m_program) {
        m_program->poll_exit();
        text += "program: " + m_options.argv[0] + "\n";
        text += "program stdout:\n" + tail(m_program->read_stdout()) + "\n";
        text += "program stderr:\n" + tail(m_program->read_stderr()) + "\n";
    }
    if (m_window != 0 && m_display)
        text += "client area: " + to_string(client_rect()) + "\n";
    if (m_window_manager)
        text += "openbox log:\n" + tail(m_window_manager->log()) + "\n";
    if (m_server)
        text += "Xvfb log:\n" + tail(m_server->log(), 1500) + "\n";
    return text;
}

// A session without a display has no screen to save and prints the text alone.
void ProgramSession::report_failure() const {
    std::cerr << "---- end-to-end session of " << current_test_name() << " ----\n" << diagnostics();
    if (m_display) {
        const std::string saved = save_artifact(m_display->capture_screen(), current_test_name());
        if (!saved.empty())
            std::cerr << "screen saved as " << saved << "\n";
    }
}

// The line reads like "VmData: 1200 kB"; the number after the seven-character label is in units of
// 1024 bytes, so this gives 1228800. If the process is gone the file does not open, the loop never
// runs and the result is 0.
rlim_t data_segment(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmData:", 0) == 0) {
            std::istringstream fields(line.substr(7));
            rlim_t kilobytes = 0;
            fields >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

} // namespace e2e

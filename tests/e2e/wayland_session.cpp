#include "wayland_session.h"

#include "demo_checks.h"
#include "form_layout.h"
#include "png_file.h"
#include "program_session.h"
#include "support.h"

#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace e2e {

namespace {

std::string tail(const std::string& text, std::size_t limit = 4000) {
    return text.size() <= limit ? text : "..." + text.substr(text.size() - limit);
}

bool shows_at(const Image& screen, const Image& picture, Point at, int row) {
    for (int x = 0; x < picture.width(); ++x) {
        if (screen.at(at.x + x, at.y + row) != picture.at(x, row))
            return false;
    }
    return true;
}

// Where `picture` shows whole on `screen`. Its middle row is compared first: a picture's
// edges are often one colour, its middle rarely.
std::optional<Point> find_picture(const Image& screen, const Image& picture) {
    const int middle = picture.height() / 2;
    for (int y = 0; y + picture.height() <= screen.height(); ++y) {
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            if (!shows_at(screen, picture, {x, y}, middle))
                continue;
            bool whole = true;
            for (int row = 0; row < picture.height() && whole; ++row)
                whole = shows_at(screen, picture, {x, y}, row);
            if (whole)
                return Point{x, y};
        }
    }
    return std::nullopt;
}

std::string current_test_name() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test)
        return std::string(test->test_suite_name()) + "." + test->name();
    const auto* suite = testing::UnitTest::GetInstance()->current_test_suite();
    return suite ? std::string(suite->name()) : "wayland_session";
}

} // namespace

// The compositor's keyboard follows the X server's layout, which setxkbmap sets.
void set_keyboard_layout(const TempDir& temp, const XServer& server, const std::string& layout) {
    ChildOptions child;
    child.argv = {"setxkbmap", "-display", server.display_name(), "-layout", layout};
    child.stderr_path = temp.file("setxkbmap.log");
    ChildProcess setxkbmap(std::move(child));
    const auto status = setxkbmap.wait_for_exit(default_timeout);
    if (!status || !status->success())
        throw std::runtime_error("setxkbmap -layout " + layout + " failed");
}

WaylandSession::WaylandSession(WaylandOptions options) : m_scale(options.scale) {
    // The output's window and a margin beside it.
    constexpr int margin = 32;
    if (options.screen.width == 0) {
        options.screen.width = Compositor::output_width * m_scale + margin;
        options.screen.height = Compositor::output_height * m_scale + margin;
    }
    m_server = std::make_unique<XServer>(m_temp.path(), options.screen);
    if (options.keyboard_layout)
        set_keyboard_layout(m_temp, *m_server, *options.keyboard_layout);
    m_display = std::make_unique<XDisplay>(m_server->display_name());
    m_input = std::make_unique<XInput>(*m_display);
    m_compositor =
        std::make_unique<Compositor>(m_temp, m_server->display_name(), *m_display, m_scale);
    // The pointer rests in the output's far corner until a test moves it, where the compositor
    // draws it: a window it places on the output touches both far edges at once hardly ever.
    const Rect output = m_compositor->output_rect();
    m_input->move_to({output.right() - 1, output.bottom() - 1});

    ChildOptions child;
    child.argv = {ProgramSession::program_path()};
    child.stdout_path = m_temp.file("program.out");
    child.stderr_path = m_temp.file("program.err");
    child.environment = {{"DISPLAY", std::nullopt},
                         {"WAYLAND_SOCKET", std::nullopt},
                         {"SDL_VIDEODRIVER", std::nullopt},
                         {"WAYLAND_DISPLAY", m_compositor->socket_name()},
                         {"XDG_RUNTIME_DIR", m_compositor->runtime_dir()}};
    // Standard error is the program's own: no statistics of the leak checker's suppressions.
    child.environment["LSAN_OPTIONS"] =
        sanitizer_options_with("LSAN_OPTIONS", "print_suppressions=0");
    if (options.with_x_display)
        child.environment["DISPLAY"] = m_server->display_name();
    for (auto& [name, value] : options.environment)
        child.environment[name] = value;
    m_program = std::make_unique<ChildProcess>(std::move(child));
    if (!options.wait_for_window)
        return;

    const Image& a = StoredPictures::get().a;
    const Rect pane_a = layout().pane_a();
    const bool shown = wait_until([&] {
        if (m_program->poll_exit())
            return true;
        const auto found = find_on_output(a);
        if (!found)
            return false;
        m_client = {found->x - pane_a.x, found->y - pane_a.y, wayland_client_width * m_scale,
                    wayland_client_height * m_scale};
        return true;
    });
    if (!shown || m_client.empty() || m_program->poll_exit())
        throw std::runtime_error(
            "the program's window did not appear on the compositor's output\n" + diagnostics());
}

WaylandSession::~WaylandSession() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test ? test->result()->Failed() : testing::UnitTest::GetInstance()->Failed())
        report_failure();
    // Members go in reverse order: the program, weston, the connection and the server.
}

Image WaylandSession::capture_output() const {
    const Rect output = m_compositor->output_rect();
    return m_display->capture(m_compositor->window(), {0, 0, output.width, output.height});
}

std::optional<Point> WaylandSession::find_on_output(const Image& picture) const {
    const Rect output = m_compositor->output_rect();
    const auto found = find_picture(capture_output(), picture);
    if (!found)
        return std::nullopt;
    return Point{output.x + found->x, output.y + found->y};
}

Image WaylandSession::capture_client() const {
    return m_display->capture(m_display->root(), m_client);
}

void WaylandSession::move_to(Point p) const {
    m_input->move_to({m_client.x + p.x, m_client.y + p.y});
}

// The compositor takes a press where the motion it has seen left its pointer; it may have
// missed motion before, so the pointer leaves the output and comes back in steps, the last one
// pixel beside the target, since a motion to where it already is makes no event.
Point WaylandSession::reach(Point p) const {
    const Rect output = m_compositor->output_rect();
    const std::vector<Point> path = {{output.right() + 10, output.bottom() + 10},
                                     {m_client.x + p.x - 1, m_client.y + p.y},
                                     {m_client.x + p.x, m_client.y + p.y}};
    for (const Point step : path) {
        m_input->move_to(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return path.back();
}

void WaylandSession::click(Point p) const {
    m_input->click(reach(p));
}

void WaylandSession::drag(Point from, Point to) const {
    m_input->drag(reach(from), {m_client.x + to.x, m_client.y + to.y}, 1,
                  std::chrono::milliseconds(60));
}

std::string WaylandSession::diagnostics() const {
    std::string text;
    if (m_program) {
        m_program->poll_exit();
        text += "program stdout:\n" + tail(m_program->read_stdout()) + "\n";
        text += "program stderr:\n" + tail(m_program->read_stderr()) + "\n";
    }
    if (!m_client.empty())
        text += "client area: " + to_string(m_client) + "\n";
    if (m_compositor)
        text += "weston log:\n" + tail(m_compositor->log()) + "\n";
    if (m_server)
        text += "Xvfb log:\n" + tail(m_server->log(), 1500) + "\n";
    return text;
}

void WaylandSession::report_failure() const {
    std::cerr << "---- Wayland session of " << current_test_name() << " ----\n" << diagnostics();
    if (m_display) {
        const std::string saved = save_artifact(m_display->capture_screen(), current_test_name());
        if (!saved.empty())
            std::cerr << "screen saved as " << saved << "\n";
    }
}

} // namespace e2e

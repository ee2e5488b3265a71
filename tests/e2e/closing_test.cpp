// Every way the window is closed ends the program with exit code 0, every time; started
// where no display can be opened, it fails at once with exit code 1 and one line of bounded
// length saying what it tried and why that failed.

#include "program_session.h"
#include "support.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace e2e {
namespace {

struct Closing {
    const char* name;
    WithWindowManager window_manager;
    std::function<void(ProgramSession&)> close;
};

const Closing closings[] = {
    {"AltF4WithOpenbox", WithWindowManager::Yes,
     [](ProgramSession& session) {
         ASSERT_TRUE(session.wait_until_active()) << "openbox did not activate the window";
         session.input().press_keys({XK_Alt_L, XK_F4});
     }},
    {"DeleteRequest", WithWindowManager::No,
     [](ProgramSession& session) { session.display().send_delete_request(session.window()); }},
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

class Close : public testing::TestWithParam<Closing> {};

TEST_P(Close, EndsWithExitCodeZero) {
    SessionOptions options;
    options.window_manager = GetParam().window_manager;
    ProgramSession session(options);
    GetParam().close(session);
    if (HasFatalFailure())
        return;
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->success()) << to_string(*status);
}

INSTANTIATE_TEST_SUITE_P(Ways, Close, testing::ValuesIn(closings),
                         [](const auto& info) { return std::string(info.param.name); });

// The same close, many times over on one server and window manager, as a program is closed
// on a busy desktop: a close request, and the window destroyed before the program has done
// with it (the X errors this causes are read as the program ends). Neither such an error
// nor the window's going may turn the close into a failure: Xlib's default handler would end
// the process with exit code 1, and SDL, hiding the window, would wait for ever for news of
// it.
TEST(RepeatedClose, ACloseRequestWithTheWindowDestroyedEndsWithExitCodeZeroEveryTime) {
    constexpr int closes = 100;
    TempDir temp;
    XServer server(temp.path());
    XDisplay display(server.display_name());
    WindowManager window_manager(temp, server.display_name(), display);
    for (int close = 0; close < closes; ++close) {
        SCOPED_TRACE("close " + std::to_string(close + 1));
        ChildOptions options;
        options.argv = {ProgramSession::program_path()};
        options.environment["DISPLAY"] = server.display_name();
        options.environment["WAYLAND_DISPLAY"] = std::nullopt;
        options.stderr_path = temp.file("program.err");
        ChildProcess program(options);
        std::optional<WindowId> window;
        ASSERT_TRUE(wait_until([&] {
            window = display.find_window(ProgramSession::program_title);
            return (window && display.frame_extents(*window)) || program.poll_exit();
        })) << "the window did not appear";
        ASSERT_TRUE(window.has_value()) << to_string(*program.poll_exit());
        display.send_delete_request(*window);
        display.destroy(*window);
        const auto status = program.wait_for_exit(default_timeout);
        ASSERT_TRUE(status.has_value()) << "the program is still running";
        ASSERT_TRUE(status->success()) << to_string(*status) << "\n" << program.read_stderr();
    }
}

// Where the program is started, and the reasons its line may give, one of them.
struct Unreachable {
    const char* name;
    enum class Server { None, Running } server;
    std::optional<std::string> display; // nullopt: DISPLAY unset, or the running server's
    int descriptors = 0;                // 0: the usual limit
    std::vector<std::string> reasons;
    std::map<std::string, std::optional<std::string>> environment = {};
    std::string names = {}; // what the line names instead of the display, where it is not that
};

// A line gives its reason in a glance, whatever the values it names.
constexpr std::size_t longest_line = 400;

// A display number no server holds: neither a lock file nor a socket of its own.
std::string free_display_name() {
    struct stat info {};
    for (int number = 500;; ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (stat(lock.c_str(), &info) != 0 && stat(socket.c_str(), &info) != 0)
            return ":" + std::to_string(number);
    }
}

bool says_any(const std::string& line, const std::vector<std::string>& reasons) {
    return std::any_of(reasons.begin(), reasons.end(),
                       [&](const std::string& reason) { return line.find(reason) != line.npos; });
}

// One line, naming the display tried where one was, and why it could not be used.
TEST(StartUp, WithoutADisplayEndsWithExitCodeOneAndOneLineSayingWhy) {
    using enum Unreachable::Server;
    const Unreachable cases[] = {
        {"no display set", None, std::nullopt, 0, {"DISPLAY is not set"}},
        // Xlib tries the abstract socket, then the file.
        {"no server on the display",
         None,
         free_display_name(),
         0,
         {std::strerror(ECONNREFUSED), std::strerror(ENOENT)}},
        // Three standard streams and two connections: one fewer than the program needs.
        {"too few file descriptors", Running, std::nullopt, 5, {std::strerror(EMFILE)}},
        // SDL would open its driver that draws nowhere, and the program run unseen.
        {"a driver that shows no window",
         Running,
         std::nullopt,
         0,
         {"shows no window"},
         {{"SDL_VIDEODRIVER", "dummy"}},
         "SDL_VIDEODRIVER names \"dummy\""},
        {"a driver's name of 100 kB",
         Running,
         std::nullopt,
         0,
         {"shows no window"},
         {{"SDL_VIDEODRIVER", std::string(100'000, 'x')}},
         "SDL_VIDEODRIVER names \"xxx"},
        {"a display's name of 100 kB",
         None,
         ":" + std::string(100'000, '9'),
         0,
         {"no such display", std::strerror(ECONNREFUSED), std::strerror(ENOENT)},
         {},
         "X display \":999"},
        // SDL then tries the compositor's usual socket name.
        {"Wayland asked for and none named",
         None,
         std::nullopt,
         0,
         {"no compositor's socket at /nonexistent-runtime-folder/wayland-0"},
         {{"SDL_VIDEODRIVER", "wayland"}, {"XDG_RUNTIME_DIR", "/nonexistent-runtime-folder"}},
         "Wayland display wayland-0"},
    };
    for (const Unreachable& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir temp;
        std::unique_ptr<XServer> server;
        if (row.server == Running)
            server = std::make_unique<XServer>(temp.path());
        const std::optional<std::string> display =
            server ? std::optional(server->display_name()) : row.display;
        ChildOptions options;
        options.argv = {ProgramSession::program_path()};
        if (row.descriptors > 0)
            options.argv = {"/bin/sh", "-c",
                            "ulimit -n " + std::to_string(row.descriptors) + " && exec \"$0\"",
                            ProgramSession::program_path()};
        options.environment["WAYLAND_DISPLAY"] = std::nullopt;
        options.environment["DISPLAY"] = display;
        for (const auto& [name, value] : row.environment)
            options.environment[name] = value;
        options.stderr_path = temp.file("program.err");
        ChildProcess program(options);
        const auto status = program.wait_for_exit(default_timeout);
        ASSERT_TRUE(status.has_value()) << "the program is still running without a display";
        EXPECT_TRUE(status->exited && status->code == 1) << to_string(*status);
        const std::string error = program.read_stderr();
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
        EXPECT_TRUE(error.size() > 1 && error.back() == '\n') << "standard error:\n" << error;
        EXPECT_LE(error.size(), longest_line + 1) << "standard error:\n" << error.substr(0, 1000);
        if (!row.names.empty()) {
            EXPECT_NE(error.find(row.names), error.npos) << "unnamed in: " << error.substr(0, 1000);
        } else if (display) {
            EXPECT_NE(error.find("\"" + *display + "\""), error.npos) << "unnamed in: " << error;
        }
        EXPECT_TRUE(says_any(error, row.reasons)) << "no reason in: " << error.substr(0, 1000);
    }
}

} // namespace
} // namespace e2e

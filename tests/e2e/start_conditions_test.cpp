// The program started the ways a launcher or a desktop may start it: with standard streams
// closed, with settings in its environment that would send SDL down a road that shows no
// window, with no session message bus, on the second screen of a server. Each time its window
// shows the stored pictures where the user looks for them, and a termination signal ends it
// with exit code 0.

#include "demo_checks.h"
#include "program_session.h"
#include "screen_wait.h"
#include "support.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace e2e {
namespace {

testing::AssertionResult shows_the_pictures(ProgramSession& session) {
    const auto& stored = StoredPictures::get();
    return eventually(session, shows_source_pictures(stored.a, stored.fond));
}

testing::AssertionResult ends_on_sigterm(ChildProcess& program) {
    kill(program.pid(), SIGTERM);
    const auto status = program.wait_for_exit(default_timeout);
    if (!status)
        return testing::AssertionFailure() << "the program is still running after SIGTERM";
    if (!status->success())
        return testing::AssertionFailure() << to_string(*status);
    return testing::AssertionSuccess();
}

// What descriptor `fd` of a running process refers to, as /proc names it ("socket:[123]",
// "/dev/null"); empty when it is closed.
std::string descriptor_target(pid_t pid, int fd) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(
        "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
    return error ? std::string() : target.string();
}

struct ClosedStreams {
    const char* name;
    const char* redirections; // for the shell that starts the program
    std::vector<int> closed;
};

const ClosedStreams closed_streams[] = {
    {"AllThree", "<&- >&- 2>&-", {0, 1, 2}},
    {"StandardError", "2>&-", {2}},
    {"StandardInput", "<&-", {0}},
};

void PrintTo(const ClosedStreams& row, std::ostream* out) {
    *out << row.name;
}

class StartedWithClosedStreams : public testing::TestWithParam<ClosedStreams> {};

// A closed standard stream would be the number the display connection takes next: the
// program's lines for standard error would go into the X connection, and its waits would
// read its own words back.
TEST_P(StartedWithClosedStreams, TheyAreOpenedOnDevNullAndTheWindowShows) {
    SessionOptions options;
    options.argv = {"/bin/sh", "-c", std::string("exec \"$0\" ") + GetParam().redirections,
                    ProgramSession::program_path()};
    ProgramSession session(options);
    const pid_t pid = session.program().pid();
    for (int fd = 0; fd <= 2; ++fd) {
        SCOPED_TRACE("descriptor " + std::to_string(fd));
        const std::string target = descriptor_target(pid, fd);
        EXPECT_FALSE(target.empty()) << "closed";
        EXPECT_FALSE(target.starts_with("socket:")) << target;
        if (std::find(GetParam().closed.begin(), GetParam().closed.end(), fd) !=
            GetParam().closed.end()) {
            EXPECT_EQ(target, "/dev/null");
        }
    }
    EXPECT_TRUE(shows_the_pictures(session));
    EXPECT_TRUE(ends_on_sigterm(session.program()));
}

INSTANTIATE_TEST_SUITE_P(Streams, StartedWithClosedStreams, testing::ValuesIn(closed_streams),
                         [](const auto& info) { return std::string(info.param.name); });

struct Setting {
    const char* name;
    std::map<std::string, std::optional<std::string>> environment;
};

// Presenting through GL needs a GL the X server has not got (no GPU, or Xvfb): the program's
// own road, X shared memory, is the one it takes whatever the environment says.
const Setting settings[] = {
    {"FramebufferAccelerationOn", {{"SDL_FRAMEBUFFER_ACCELERATION", "1"}}},
    {"FramebufferAccelerationOpengl", {{"SDL_FRAMEBUFFER_ACCELERATION", "opengl"}}},
};

void PrintTo(const Setting& row, std::ostream* out) {
    *out << row.name;
}

class StartedWithSetting : public testing::TestWithParam<Setting> {};

TEST_P(StartedWithSetting, TheWindowShowsThePictures) {
    SessionOptions options;
    options.environment = GetParam().environment;
    ProgramSession session(options);
    EXPECT_TRUE(shows_the_pictures(session));
    EXPECT_TRUE(ends_on_sigterm(session.program()));
}

INSTANTIATE_TEST_SUITE_P(Settings, StartedWithSetting, testing::ValuesIn(settings),
                         [](const auto& info) { return std::string(info.param.name); });

// With no session bus, the bus library SDL uses would start one through dbus-launch, which
// leaves a daemon running after the program and a folder in the user's home. A dbus-launch of
// the test's own, found first on PATH, tells whether it was run; a real one, where installed,
// makes ~/.dbus.
TEST(StartedWithoutSessionBus, NoBusIsStarted) {
    TempDir temp;
    const std::string bin = temp.file("bin");
    const std::string home = temp.file("home");
    const std::string launched = temp.file("dbus-launch-was-run");
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(home);
    std::ofstream(bin + "/dbus-launch") << "#!/bin/sh\ntouch '" << launched << "'\nexit 1\n";
    std::filesystem::permissions(bin + "/dbus-launch", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    SessionOptions options;
    options.environment = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                           {"XDG_RUNTIME_DIR", home},
                           {"HOME", home},
                           {"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}};
    ProgramSession session(options);
    EXPECT_TRUE(shows_the_pictures(session));
    EXPECT_TRUE(ends_on_sigterm(session.program()));
    EXPECT_FALSE(std::filesystem::exists(launched)) << "dbus-launch was run";
    EXPECT_FALSE(std::filesystem::exists(home + "/.dbus")) << "a bus was started";
}

// DISPLAY=":N.1" names the server's second screen: the window opens there, not on the first.
TEST(StartedOnTheSecondScreen, TheWindowOpensOnTheScreenDisplayNames) {
    TempDir temp;
    ScreenOptions screens;
    screens.screens = 2;
    XServer server(temp.path(), screens);
    const XDisplay first(server.display_name() + ".0");
    const XDisplay second(server.display_name() + ".1");
    ChildOptions options;
    options.argv = {ProgramSession::program_path()};
    options.environment["DISPLAY"] = server.display_name() + ".1";
    options.environment["WAYLAND_DISPLAY"] = std::nullopt;
    options.stderr_path = temp.file("program.err");
    ChildProcess program(options);
    std::optional<WindowId> window;
    EXPECT_TRUE(wait_until([&] {
        window = second.find_window(ProgramSession::program_title);
        return window || first.find_window(ProgramSession::program_title) || program.poll_exit();
    })) << "the window did not appear\n"
        << program.read_stderr();
    EXPECT_TRUE(window.has_value()) << "not on screen 1";
    EXPECT_FALSE(first.find_window(ProgramSession::program_title).has_value()) << "on screen 0";
    EXPECT_TRUE(ends_on_sigterm(program)) << program.read_stderr();
}

} // namespace
} // namespace e2e

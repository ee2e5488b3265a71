// The harness checked against a client of our own, so that a failure of the program's tests
// can be trusted to be the program's: the server starts and ends with its session, a window is
// found by its title where it asked to be, clicks and keys arrive where they were aimed,
// capture reads back what was painted, and both ways of closing reach the client.

#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"
#include "support.h"

#include <X11/keysym.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr Rect probe_place{150, 120, 240, 160};
constexpr Rgb probe_colour{0x33, 0x66, 0x99};

SessionOptions probe(WithWindowManager window_manager) {
    const char* client = std::getenv("E2E_PROBE_CLIENT");
    SessionOptions options;
    options.window_manager = window_manager;
    options.argv = {client ? client : "e2e_probe_client", std::to_string(probe_place.x),
                    std::to_string(probe_place.y), std::to_string(probe_place.width),
                    std::to_string(probe_place.height)};
    options.title = "e2e probe";
    return options;
}

bool output_has(ProgramSession& session, const std::string& line) {
    return wait_until(
        [&] { return session.program().read_stdout().find(line + "\n") != std::string::npos; });
}

TEST(Harness, ServerIsPrivateAndEndsWithItsSession) {
    pid_t first_pid = 0;
    std::string first_socket;
    {
        ProgramSession first(probe(WithWindowManager::No));
        ProgramSession second(probe(WithWindowManager::No));
        EXPECT_GE(first.server().number(), 90);
        EXPECT_NE(first.server().number(), second.server().number());
        first_pid = first.server().pid();
        first_socket = "/tmp/.X11-unix/X" + std::to_string(first.server().number());
        EXPECT_TRUE(std::filesystem::exists(first_socket));
    }
    EXPECT_EQ(kill(first_pid, 0), -1) << "Xvfb " << first_pid << " outlived its session";
    EXPECT_FALSE(std::filesystem::exists(first_socket));
}

TEST(Harness, WithoutWindowManagerFindsClicksTypesAndCaptures) {
    ProgramSession session(probe(WithWindowManager::No));
    EXPECT_EQ(session.client_rect(), probe_place);
    EXPECT_TRUE(eventually(session, [](const Image& client) {
        return is_filled(client, client.rect(), probe_colour, "the probe");
    }));

    session.click({20, 30});
    EXPECT_TRUE(output_has(session, "press 20 30 button 1"));
    EXPECT_TRUE(eventually(session, [](const Image& client) {
        return is_filled(client, {20, 30, 8, 8}, white, "the clicked square");
    }));

    session.display().set_input_focus(session.window());
    session.input().press_key(XK_Down);
    EXPECT_TRUE(output_has(session, "key Down"));

    session.display().send_delete_request(session.window());
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->success()) << to_string(*status);
}

TEST(Harness, WithOpenboxFramesFocusesAndClosesOnAltF4) {
    ProgramSession session(probe(WithWindowManager::Yes));
    const auto frame = session.display().frame_extents(session.window());
    ASSERT_TRUE(frame.has_value());
    const Rect client = session.client_rect();
    EXPECT_EQ(client.x - frame->left, probe_place.x) << "the requested position is the frame's";
    EXPECT_EQ(client.y - frame->top, probe_place.y);
    ASSERT_TRUE(session.wait_until_active());

    session.input().press_keys({XK_Alt_L, XK_F4});
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "Alt+F4 did not close the probe";
    EXPECT_TRUE(status->success()) << to_string(*status);
    EXPECT_NE(session.program().read_stdout().find("closing"), std::string::npos);
}

} // namespace
} // namespace e2e

// Every way the window is closed ends the program with exit code 0; started with no display
// at all, it fails at once with exit code 1 and one line saying why.

#include "polling.h"
#include "program_session.h"

#include <X11/keysym.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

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

TEST(NoDisplay, EndsWithExitCodeOneAndOneLineOnStandardError) {
    ProgramSession session(SessionOptions::without_display());
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running without a display";
    EXPECT_TRUE(status->exited && status->code == 1) << to_string(*status);
    const std::string error = session.program().read_stderr();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    EXPECT_TRUE(error.size() > 1 && error.back() == '\n') << "standard error:\n" << error;
}

} // namespace
} // namespace e2e

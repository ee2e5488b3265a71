// Every way the program is ended from outside ends it with exit code 0, whatever it shows or
// waits for: a termination signal, with or without an error box open, or while the display
// server is stopped, and its window destroyed by another client. The box is one the program
// opens itself when a step cannot get memory: its data segment is limited to what it uses once
// it runs, and steps are chosen; fontconfig's cache is then one of the test's own.

#include "form_layout.h"
#include "private_font_cache.h"
#include "program_session.h"
#include "support.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

namespace e2e {
namespace {

constexpr const char* box_title = "transparent-bitmap";

// Steps 2 to 4 need a picture of A's size (192 x 192 pixels of 4 bytes each); with the data
// segment limited to what the program uses, one of them cannot have one and says so in a box.
// Which one depends on what the allocator has left free: the steps are chosen in turn.
testing::AssertionResult open_error_box(ProgramSession& session) {
    const pid_t pid = session.program().pid();
    const rlim_t used = data_segment(pid);
    if (used == 0)
        return testing::AssertionFailure() << "no data segment size for the program";
    const rlimit starved{used, RLIM_INFINITY};
    if (prlimit(pid, RLIMIT_DATA, &starved, nullptr) != 0)
        return testing::AssertionFailure() << "prlimit failed";
    bool shown = false;
    for (int item = 0; item < layout::item_count && !shown; ++item) {
        const Rect band = layout::item_band(item);
        session.click({band.x + band.width / 2, band.y + band.height / 2});
        shown =
            wait_until([&] { return session.display().find_window(box_title).has_value(); }, 3s);
    }
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    prlimit(pid, RLIMIT_DATA, &unlimited, nullptr);
    if (!shown)
        return testing::AssertionFailure() << "no error box appeared";
    // A box is a dialog to the desktop: no entry of its own in a task bar, framed as a box.
    const auto box = session.display().find_window(box_title);
    const auto types = box ? session.display().atom_property(*box, "_NET_WM_WINDOW_TYPE")
                           : std::vector<std::string>{};
    if (types.empty() || types.front() != "_NET_WM_WINDOW_TYPE_DIALOG")
        return testing::AssertionFailure()
               << "the error box's window type is "
               << (types.empty() ? std::string("not set") : types.front());
    return testing::AssertionSuccess();
}

enum class ErrorBox { Closed, Open };

struct Ending {
    const char* name;
    WithWindowManager window_manager;
    ErrorBox box;
    std::function<void(ProgramSession&)> end;
};

void signal_program(ProgramSession& session, int signal) {
    kill(session.program().pid(), signal);
}

// The server stopped (as a debugger or a suspended session stops it) answers nothing: the
// program, closing its window, waits for it whatever it does. It is let go on once the
// program's end has been waited for.
void signal_program_while_server_stopped(ProgramSession& session, int signal) {
    kill(session.server().pid(), SIGSTOP);
    signal_program(session, signal);
}

const Ending endings[] = {
    {"Sigterm", WithWindowManager::Yes, ErrorBox::Closed,
     [](ProgramSession& session) { signal_program(session, SIGTERM); }},
    {"Sigint", WithWindowManager::Yes, ErrorBox::Closed,
     [](ProgramSession& session) { signal_program(session, SIGINT); }},
    // The terminal the program was started from has gone.
    {"Sighup", WithWindowManager::Yes, ErrorBox::Closed,
     [](ProgramSession& session) { signal_program(session, SIGHUP); }},
    {"SigtermWhileTheServerIsStopped", WithWindowManager::Yes, ErrorBox::Closed,
     [](ProgramSession& session) { signal_program_while_server_stopped(session, SIGTERM); }},
    {"SigintWhileTheServerIsStopped", WithWindowManager::No, ErrorBox::Closed,
     [](ProgramSession& session) { signal_program_while_server_stopped(session, SIGINT); }},
    {"SighupWhileTheServerIsStopped", WithWindowManager::No, ErrorBox::Closed,
     [](ProgramSession& session) { signal_program_while_server_stopped(session, SIGHUP); }},
    // The box would take the request for itself, as it takes a close.
    {"SigtermWhileAnErrorBoxIsOpen", WithWindowManager::Yes, ErrorBox::Open,
     [](ProgramSession& session) { signal_program(session, SIGTERM); }},
    {"SigintWhileAnErrorBoxIsOpen", WithWindowManager::No, ErrorBox::Open,
     [](ProgramSession& session) { signal_program(session, SIGINT); }},
    // Nothing tells SDL's window of its going: a later hide would wait for ever for the
    // server to say it was unmapped.
    {"WindowDestroyedByAnotherClient", WithWindowManager::Yes, ErrorBox::Closed,
     [](ProgramSession& session) { session.display().destroy(session.window()); }},
    {"WindowDestroyedWithoutWindowManager", WithWindowManager::No, ErrorBox::Closed,
     [](ProgramSession& session) { session.display().destroy(session.window()); }},
    {"WindowDestroyedWhileAnErrorBoxIsOpen", WithWindowManager::Yes, ErrorBox::Open,
     [](ProgramSession& session) { session.display().destroy(session.window()); }},
    // Then a signal: the box must not wait for its owner either.
    {"ErrorBoxDestroyedThenSigterm", WithWindowManager::Yes, ErrorBox::Open,
     [](ProgramSession& session) {
         const auto box = session.display().find_window(box_title);
         ASSERT_TRUE(box.has_value());
         session.display().destroy(*box);
         ASSERT_TRUE(wait_until([&] { return !session.display().find_window(box_title); }));
         signal_program(session, SIGTERM);
     }},
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class End : public testing::TestWithParam<Ending> {};

TEST_P(End, EndsWithExitCodeZero) {
    const bool box = GetParam().box == ErrorBox::Open;
    if (box && std::getenv("E2E_PROGRAM_SANITIZED"))
        GTEST_SKIP() << "a sanitized program ends at once when its data segment is full";
    SessionOptions options;
    options.window_manager = GetParam().window_manager;
    const TempDir fonts;
    if (box)
        options.environment = private_font_cache(fonts.path());
    ProgramSession session(options);
    if (box) {
        ASSERT_TRUE(open_error_box(session));
    }
    GetParam().end(session);
    if (HasFatalFailure())
        return;
    const auto status = session.program().wait_for_exit(default_timeout);
    kill(session.server().pid(), SIGCONT);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->success()) << to_string(*status);
}

INSTANTIATE_TEST_SUITE_P(Ways, End, testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e

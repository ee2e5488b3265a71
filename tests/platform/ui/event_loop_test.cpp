// The loop: one message at a time, each followed by the after-message hooks; exceptions go
// to the error reporter and the loop goes on; a quit request ends it; and while no input
// arrives it does not turn at all.

#include "ui_test.h"

#include <stdexcept>

namespace ui::test {
namespace {

using ::testing::ElementsAre;

class EventLoop : public UiTest {
protected:
    // The members exist before this body runs, so both windows are shown and painted here.
    // Emptying the log afterwards leaves only what a test itself causes.
    EventLoop() {
        top.show();
        system().process_pending();
        take_log();
    }

    // Makes errors visible in the log in order with everything else. An exception_ptr can't be
    // inspected directly, so it is rethrown and caught again to get at its text.
    void log_errors() {
        system().set_error_reporter([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                m_log.push_back(std::string("error: ") + e.what());
            }
        });
    }

    ProbeTop top{m_log, "top", grey, outer_for({100, 100}), "loop"};
    // Declared after its parent, which it needs at construction, and therefore destroyed before
    // it.
    ProbeWindow child{m_log, "child", red, top, Rect{10, 10, 20, 20}};
};

TEST_F(EventLoop, TheHooksRunAfterEveryMessageOfEveryKind) {
    system().add_after_message_hook([this] { m_log.push_back("hook"); });
    system().post([this] { m_log.push_back("first"); });
    system().post([this] {
        m_log.push_back("second");
        child.invalidate();
    });
    // A click is two messages, press and release, so it brings two hook runs. The paint asked for
    // by the second post waits until this input is handled, and then counts as a message of its
    // own.
    display().click(top.id(), {50, 50});
    system().process_pending();
    EXPECT_THAT(take_log(), ElementsAre("first", "hook", "second", "hook", "top down 50,50", "hook",
                                        "top up 50,50", "hook", "child paint 0,0 20x20", "hook"));
}

TEST_F(EventLoop, ARemovedHookRunsNoMore) {
    const WindowSystem::HookId id =
        system().add_after_message_hook([this] { m_log.push_back("hook"); });
    // The hook is removed during a message and so doesn't run even after that one. The lambda
    // refers to the local id, which is still alive because the message runs inside this test.
    system().post([&] { system().remove_after_message_hook(id); });
    system().post([this] { m_log.push_back("after"); });
    system().process_pending();
    EXPECT_THAT(take_log(), ElementsAre("after"));
}

TEST_F(EventLoop, AnExceptionReachesTheReporterOnceAndTheLoopGoesOn) {
    log_errors();
    system().post([] { throw std::runtime_error("from a message"); });
    system().post([this] { m_log.push_back("next message"); });
    child.on_event = [](Event& event) {
        if (event.type() == Event::Type::MouseDown)
            throw std::runtime_error("from a click");
        if (event.type() == Event::Type::Paint)
            throw std::runtime_error("from a paint");
    };
    // The point lies in the child, whose corner is at (10, 10), so it arrives there as (5, 5). The
    // release must still come although the press threw.
    display().click(top.id(), {15, 15});
    top.invalidate();
    system().process_pending();
    const Log log = take_log();
    // Only the presence of these entries is required, as other paints are logged as well and their
    // order is not the point.
    EXPECT_THAT(log, ::testing::IsSupersetOf({"error: from a message", "next message",
                                              "child down 5,5", "error: from a click",
                                              "child up 5,5", "error: from a paint"}));
    // A paint that throws must not be tried again in the same run, or the error would be reported
    // over and over.
    EXPECT_EQ(std::count(log.begin(), log.end(), "error: from a paint"), 1);
    EXPECT_EQ(display().pixel(top.id(), {50, 50}), grey) << "the rest is painted all the same";
}

TEST_F(EventLoop, AnExceptionFromAHookIsReportedToo) {
    log_errors();
    system().add_after_message_hook([] { throw std::logic_error("from a hook"); });
    // An empty message is enough to make the hook run once; reporting its error must not set off
    // another run.
    system().post([] {});
    system().process_pending();
    EXPECT_THAT(take_log(), ElementsAre("error: from a hook"));
}

TEST_F(EventLoop, WithoutAReporterErrorsGoToStandardError) {
    ::testing::internal::CaptureStderr();
    system().post([] { throw std::runtime_error("nobody listens"); });
    system().process_pending();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("nobody listens"));
}

TEST_F(EventLoop, AQuitRequestEndsTheLoopWithItsCodeAfterWhatWasPostedBefore) {
    system().post([this] { m_log.push_back("before"); });
    // The quit takes its place in the queue: what was posted earlier still runs, what was posted
    // later does not.
    system().post_quit(3);
    system().post([this] { m_log.push_back("after"); });
    EXPECT_EQ(system().run(), 3);
    EXPECT_THAT(take_log(), ElementsAre("before"));
}

TEST_F(EventLoop, TheLoopEndsWithCodeOneWhenInputEndsWithoutAQuit) {
    EXPECT_EQ(system().run(), 1);
}

TEST_F(EventLoop, WhileNoInputArrivesTheLoopDoesNotTurn) {
    // The idle handler runs exactly when the loop would sleep. Each click is two events and
    // each event takes one turn of the loop, the sleep that ends with it included; a loop
    // that woke up by itself would take more turns than that.
    std::vector<int> turns_at_idle;
    std::vector<std::size_t> handled_at_idle;
    // The fixture has already turned the loop, so turns are counted from here.
    const int start = display().iterations();
    display().set_idle_handler([&] {
        turns_at_idle.push_back(display().iterations() - start);
        handled_at_idle.push_back(m_log.size());
        // The first three idle moments each send a click and the fourth sends nothing, so input
        // ends and run returns. Each click adds two turns, from 1 to 3, 5 and 7, and two log
        // entries.
        if (turns_at_idle.size() <= 3)
            display().click(top.id(), {50, 50});
    });
    system().run();
    EXPECT_THAT(turns_at_idle, ElementsAre(1, 3, 5, 7));
    EXPECT_THAT(handled_at_idle, ElementsAre(0u, 2u, 4u, 6u)) << "asleep only once all is done";
}

TEST_F(EventLoop, TheSessionEndingIsACloseRequestToTheMainWindow) {
    TopLevelWindow second(outer_for({50, 50}), "second");
    second.show();
    // Two windows are open, and the request must reach the first one, top, as an ordinary close
    // event.
    display().request_quit();
    system().process_pending();
    EXPECT_THAT(take_log(), ::testing::Contains("top close"));
}

TEST_F(EventLoop, ACloseRequestHidesAWindowThatDoesNotSayOtherwise) {
    TopLevelWindow plain(outer_for({50, 50}), "plain");
    plain.show();
    system().process_pending();
    display().request_close(plain.id());
    system().process_pending();
    // Both sides are checked: the window's own state and what the display shows.
    EXPECT_FALSE(plain.is_visible());
    EXPECT_FALSE(display().is_shown(plain.id()));
}

} // namespace
} // namespace ui::test

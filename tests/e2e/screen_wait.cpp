/*
 * Repeats captures of the client area until a check passes, the picture settles or the time is up,
 * and saves the last capture when a check fails. `eventually` and `stays_unchanged` are opposites:
 * one needs a single good capture, the other fails on a single different one. Both hand their
 * failures to `with_artifact`, and `all_of` joins several checks into one that `eventually` can
 * run on the same capture.
 */
#include "screen_wait.h"

#include "png_file.h"
#include "support.h"

#include <thread>

namespace e2e {

namespace {

// Outside a running test gtest has no current test, so the name falls back to "test". Within one
// it reads like "Redraw.CoveredAndUncovered.eventually".
std::string artifact_name(const std::string& what) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
    return name + "." + what;
}

testing::AssertionResult with_artifact(testing::AssertionResult verdict, const Image& shown,
                                       const std::string& what) {
    const std::string path = save_artifact(shown, artifact_name(what));
    // An empty path means there is no saved picture to point to, and the verdict keeps its own
    // message.
    if (!path.empty())
        verdict << "\n(the client area as last seen: " << path << ")";
    return verdict;
}

} // namespace

testing::AssertionResult eventually(const ClientView& session, const ScreenCheck& check,
                                    std::chrono::milliseconds timeout) {
    // Both live outside the lambda so that the last capture and its verdict outlast the wait. They
    // belong together: the saved picture is the one the message speaks of.
    Image shown;
    testing::AssertionResult verdict = testing::AssertionFailure() << "nothing was captured";
    wait_until(
        [&] {
            shown = session.capture_client();
            // An empty capture never reaches `check`, so checks may read pixels without testing
            // for it. The wait goes on, since the window may still appear.
            if (shown.empty()) {
                verdict = testing::AssertionFailure() << "the window is not viewable";
                return false;
            }
            verdict = check(shown);
            return bool(verdict);
        },
        timeout);
    if (verdict)
        return verdict;
    return with_artifact(verdict, shown, "eventually");
}

Image settled_client(const ClientView& session, std::chrono::milliseconds quiet) {
    Image previous = session.capture_client();
    wait_until([&] {
        std::this_thread::sleep_for(quiet);
        Image now = session.capture_client();
        const bool same = !now.empty() && now == previous;
        // Replaced on every round, so each capture is compared with the one just before it and not
        // with the first. If the wait gives up, the last capture is returned as it is, unsettled
        // or even empty.
        previous = std::move(now);
        return same;
    });
    return previous;
}

testing::AssertionResult stays_unchanged(const ClientView& session, const Image& reference,
                                         std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    // A change that comes and goes between two captures is not noticed, and a duration of zero
    // passes without capturing anything.
    while (std::chrono::steady_clock::now() < deadline) {
        const Image now = session.capture_client();
        if (now != reference) {
            int differing = 0;
            std::optional<Point> first;
            // Pixels can be compared only when the sizes match. Otherwise `first` stays empty, and
            // the message gives the two sizes instead.
            if (now.rect() == reference.rect()) {
                for (int y = 0; y < now.height(); ++y) {
                    for (int x = 0; x < now.width(); ++x) {
                        if (now.at(x, y) != reference.at(x, y)) {
                            ++differing;
                            if (!first)
                                first = Point{x, y};
                        }
                    }
                }
            }
            auto verdict = testing::AssertionFailure() << "the client area changed";
            if (first)
                verdict << ": " << differing << " pixels, the first at " << to_string(*first)
                        << " from " << to_string(reference.at(*first)) << " to "
                        << to_string(now.at(*first));
            else
                verdict << " from " << to_string(reference.rect()) << " to "
                        << to_string(now.rect());
            return with_artifact(verdict, now, "changed");
        }
        std::this_thread::sleep_for(poll_interval);
    }
    return testing::AssertionSuccess();
}

ScreenCheck all_of(std::vector<ScreenCheck> checks) {
    // The returned check owns the list, so it can outlive the caller's. Checks run in the given
    // order and the first failure is the verdict; an empty list passes.
    return [checks = std::move(checks)](const Image& client) {
        for (const auto& check : checks) {
            if (auto verdict = check(client); !verdict)
                return verdict;
        }
        return testing::AssertionSuccess();
    };
}

} // namespace e2e

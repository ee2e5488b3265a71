#pragma once

// Bounded waiting. The program, the X server and the window manager run in their own
// processes on a machine that may be busy, so every test waits for a condition to become true
// rather than for a fixed time, and gives up after a generous bound.

#include <chrono>
#include <thread>

namespace test_support {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds default_timeout = 20s;
constexpr std::chrono::milliseconds poll_interval = 20ms;

// Calls `condition` until it returns true or `timeout` has passed; returns its last answer.
template <typename Condition>
bool wait_until(Condition&& condition, std::chrono::milliseconds timeout = default_timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(poll_interval);
    }
}

} // namespace test_support

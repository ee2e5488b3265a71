#pragma once

// One-shot timers of the user-interface thread, on the display's clock. The loop runs each
// once its time has come and no input is waiting, and sleeps until the next one is due.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

class Timers {
public:
    using Clock = std::chrono::steady_clock;
    using Id = std::uint64_t;

    Id start(Clock::time_point due, std::function<void()> callback);
    // Nothing happens for a timer that has run or was cancelled already.
    void cancel(Id);

    [[nodiscard]] std::optional<Clock::time_point> next_due() const;
    // The callback of the earliest timer due at `now`, taken out; nothing if none is due.
    [[nodiscard]] std::optional<std::function<void()>> take_due(Clock::time_point now);

private:
    struct Timer {
        Clock::time_point due;
        Id id;
        std::function<void()> callback;
    };
    // Few at a time: one per held scroll arrow.
    std::vector<Timer> m_timers;
    Id m_next_id = 1;
};

} // namespace ui

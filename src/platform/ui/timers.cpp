/*
 * Keeps the pending timers unsorted and scans them for the earliest; a timer leaves the list
 * before its callback is handed out, so the callback may itself start or cancel timers.
 */
#include "timers.h"

#include <algorithm>

namespace ui {

Timers::Id Timers::start(Clock::time_point due, std::function<void()> callback) {
    const Id id = m_next_id++;
    m_timers.push_back({due, id, std::move(callback)});
    return id;
}

void Timers::cancel(Id id) {
    std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; });
}

std::optional<Timers::Clock::time_point> Timers::next_due() const {
    if (m_timers.empty())
        return std::nullopt;
    return std::min_element(m_timers.begin(), m_timers.end(),
                            [](const Timer& a, const Timer& b) { return a.due < b.due; })
        ->due;
}

// Of timers due at the same time, the one started first runs first.
std::optional<std::function<void()>> Timers::take_due(Clock::time_point now) {
    const auto earliest =
        std::min_element(m_timers.begin(), m_timers.end(), [](const Timer& a, const Timer& b) {
            // Ids rise with each start: of ids 3 and 5 due together, 3 is taken first.
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
    if (earliest == m_timers.end() || earliest->due > now)
        return std::nullopt;
    // The callback is moved out first, since erasing invalidates `earliest`.
    std::function<void()> callback = std::move(earliest->callback);
    m_timers.erase(earliest);
    return callback;
}

} // namespace ui

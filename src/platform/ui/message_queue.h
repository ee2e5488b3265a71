#pragma once

// Messages posted to the user-interface thread: callables, run in the order they were
// posted. Posting is safe from any thread; taking is for the user-interface thread.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ui {

class MessageQueue {
public:
    using Message = std::function<void()>;

    void post(Message);
    [[nodiscard]] std::optional<Message> take();
    [[nodiscard]] bool is_empty() const;

private:
    mutable std::mutex m_mutex;
    std::deque<Message> m_messages;
};

} // namespace ui

/*
 * Guards a first-in, first-out queue with one mutex, held for the whole of each call.
 */
#include "message_queue.h"

namespace ui {

void MessageQueue::post(Message message) {
    const std::lock_guard lock(m_mutex);
    m_messages.push_back(std::move(message));
}

std::optional<MessageQueue::Message> MessageQueue::take() {
    const std::lock_guard lock(m_mutex);
    if (m_messages.empty())
        return std::nullopt;
    Message message = std::move(m_messages.front());
    m_messages.pop_front();
    // The lock is released on return, so a message the caller then runs can itself post without
    // deadlocking.
    return message;
}

bool MessageQueue::is_empty() const {
    const std::lock_guard lock(m_mutex);
    return m_messages.empty();
}

} // namespace ui

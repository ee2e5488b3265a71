#include "window_system.h"

#include "message_box_observer.h"
#include "top_level_window.h"

#include <algorithm>
#include <cassert>

namespace ui {
namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

WindowSystem* WindowSystem::s_the = nullptr;

WindowSystem::WindowSystem(Backend& backend) : m_backend(backend) {
    assert(!s_the);
    s_the = this;
}

WindowSystem::~WindowSystem() {
    assert(m_windows.empty()); // windows refer to the system and its backend
    s_the = nullptr;
}

WindowSystem& WindowSystem::the() {
    assert(s_the);
    return *s_the;
}

void WindowSystem::add_message_box_observer(MessageBoxObserver& observer) {
    m_message_box_observers.push_back(&observer);
}

void WindowSystem::remove_message_box_observer(MessageBoxObserver& observer) {
    std::erase(m_message_box_observers, &observer);
}

void WindowSystem::tell_message_box_shown(const MessageBoxRecord& box) const {
    for (MessageBoxObserver* observer : m_message_box_observers)
        observer->message_box_shown(box);
}

void WindowSystem::add(TopLevelWindow& window) {
    m_windows.push_back(&window);
}

void WindowSystem::remove(TopLevelWindow& window) {
    std::erase(m_windows, &window);
    std::erase(m_modal_stack, &window);
}

TopLevelWindow* WindowSystem::window_for(BackendWindowId id) const {
    for (TopLevelWindow* window : m_windows) {
        if (window->is_open() && window->id() == id)
            return window;
    }
    return nullptr;
}

bool WindowSystem::accepts_input(const TopLevelWindow& window) const {
    return m_modal_stack.empty() || m_modal_stack.back() == &window;
}

void WindowSystem::post(MessageQueue::Message message) {
    m_queue.post(std::move(message));
    // On this thread the loop is busy handling a message and looks at the queue before it
    // sleeps again; from elsewhere it may be asleep.
    if (std::this_thread::get_id() != m_thread)
        m_backend.wake();
}

void WindowSystem::post_quit(int exit_code) {
    post([this, exit_code] { m_quit_code = exit_code; });
}

WindowSystem::TimerId WindowSystem::start_timer(std::chrono::milliseconds delay,
                                                std::function<void()> callback) {
    return m_timers.start(m_backend.now() + delay, std::move(callback));
}

int WindowSystem::run() {
    m_quit_code.reset();
    loop([] { return false; }, Wait::Yes);
    return m_quit_code.value_or(1);
}

void WindowSystem::process_pending() {
    loop([] { return false; }, Wait::No);
}

bool WindowSystem::run_modal(TopLevelWindow& modal, const std::function<bool()>& finished) {
    for (TopLevelWindow* window : m_windows) {
        if (window != &modal)
            window->cancel_mouse();
    }
    m_modal_stack.push_back(&modal);
    const LoopEnd end = loop(finished, Wait::Yes);
    std::erase(m_modal_stack, &modal);
    return end == LoopEnd::Finished;
}

WindowSystem::LoopEnd WindowSystem::loop(const std::function<bool()>& finished, Wait wait) {
    for (;;) {
        if (finished())
            return LoopEnd::Finished;
        if (wait == Wait::Yes && m_quit_code)
            return LoopEnd::Quit;
        if (std::optional<MessageQueue::Message> message = m_queue.take()) {
            m_runner.run(*message);
            continue;
        }
        if (!m_backend.has_pending_event()) {
            if (std::optional<std::function<void()>> timer = m_timers.take_due(m_backend.now())) {
                m_runner.run(*timer);
                continue;
            }
            paint_all();
            if (!m_queue.is_empty())
                continue;
            if (wait == Wait::No)
                return LoopEnd::Idle;
        }
        const std::optional<BackendEvent> event = wait_event();
        if (!event)
            return LoopEnd::InputEnded;
        m_runner.run([&] { route(*event); });
    }
}

std::optional<BackendEvent> WindowSystem::wait_event() {
    if (const std::optional<Timers::Clock::time_point> due = m_timers.next_due())
        return m_backend.wait_event_until(*due);
    return m_backend.wait_event();
}

void WindowSystem::paint_all() {
    const auto damaged = [](const TopLevelWindow* w) { return w->has_damage() && w->is_visible(); };
    if (std::none_of(m_windows.begin(), m_windows.end(), damaged))
        return;
    m_runner.run([this] {
        std::vector<std::exception_ptr> errors;
        for (std::size_t i = 0; i < m_windows.size(); ++i)
            m_windows[i]->paint(errors);
        // Reported once everything is on screen: a report may open a box, which paints too.
        for (const std::exception_ptr& error : errors)
            m_runner.report(error);
    });
}

void WindowSystem::route(const BackendEvent& event) {
    if (std::holds_alternative<QuitRequest>(event.input))
        return route_quit_request();
    TopLevelWindow* window = window_for(event.window);
    if (!window)
        return;
    // Input to windows a modal box blocks is dropped; what only shows them is not.
    const bool input = accepts_input(*window);
    std::visit(Overloaded{
                   [&](const MouseEvent& e) {
                       if (input)
                           window->mouse_input(e);
                   },
                   [&](const WheelEvent& e) {
                       if (input)
                           window->wheel_input(e);
                   },
                   [&](const KeyEvent& e) {
                       if (input)
                           window->key_input(e);
                   },
                   [&](const CloseEvent&) {
                       if (input)
                           window->close_input();
                   },
                   [&](const ActivationEvent& e) {
                       window->activation_input(e.type() == Event::Type::Activate);
                   },
                   [&](const Exposure&) { window->damage_all(); },
                   [&](const Reconfigured&) { window->reconfigure_input(); },
                   [](const QuitRequest&) {},
                   [](const Wakeup&) {},
               },
               event.input);
}

// The session asks the program to end (a termination signal, say): that is a close request
// to the main window. A modal box in front would take the request for itself and leave the
// program running, so then the loop ends at once, the box unanswered, as a close would end it.
void WindowSystem::route_quit_request() {
    if (m_modal_stack.empty() && !m_windows.empty())
        m_windows.front()->close_input();
    else
        post_quit(0);
}

} // namespace ui

#pragma once

// The window system of the one user-interface thread: its backend, its top-level windows, the
// message queue and the loop that runs it. There is one at a time, reached through the();
// whoever makes it owns it, and it must outlive every window. The backend is the caller's,
// picked by the program's start or a test, and must outlive the system.
//
// The loop takes one message at a time (a posted callable or an event from the display) and
// handles it through the MessageRunner: guarded, then the after-message hooks. With no input
// waiting it runs the timers that are due, one at a time, the same way. When nothing is left
// to take, it paints the damage of every top-level window once and presents it, then sleeps
// in the backend until the next event or the next timer.

#include "backend.h"
#include "forward.h"
#include "message_queue.h"
#include "message_runner.h"
#include "metrics.h"
#include "timers.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace ui {

class WindowSystem {
public:
    explicit WindowSystem(Backend&);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    [[nodiscard]] static WindowSystem& the();

    [[nodiscard]] Backend& backend() const { return m_backend; }
    [[nodiscard]] int dpi() const { return m_backend.dpi(); }
    // The sizes everything is drawn with at that density.
    [[nodiscard]] Metrics metrics() const { return Metrics::at(dpi()); }

    // Runs the loop until a quit request is taken and returns its exit code; 1 if the display
    // went away first.
    int run();
    // Handles everything queued (posted and from the display), then paints once; never
    // sleeps. For tests and for start-up work that must be on screen before the loop runs.
    void process_pending();

    void post(MessageQueue::Message);

    // Runs `callback` once, `delay` from now on the backend's clock, unless cancelled first.
    using TimerId = Timers::Id;
    TimerId start_timer(std::chrono::milliseconds delay, std::function<void()> callback);
    void cancel_timer(TimerId id) { m_timers.cancel(id); }
    // Posted like any message: the loop ends when it takes it, after what was posted before.
    void post_quit(int exit_code);
    [[nodiscard]] std::optional<int> quit_code() const { return m_quit_code; }

    using HookId = MessageRunner::HookId;
    HookId add_after_message_hook(MessageRunner::Hook hook) {
        return m_runner.add_hook(std::move(hook));
    }
    void remove_after_message_hook(HookId id) { m_runner.remove_hook(id); }
    void set_error_reporter(MessageRunner::ErrorReporter reporter) {
        m_runner.set_error_reporter(std::move(reporter));
    }

    // Whoever watches the message boxes (a scripted display answering them, say) is told of
    // each one before it runs. An observer must outlive its registration.
    void add_message_box_observer(MessageBoxObserver&);
    void remove_message_box_observer(MessageBoxObserver&);
    void tell_message_box_shown(const MessageBoxRecord&) const;

    // In order of creation; the first one still alive is the main window.
    [[nodiscard]] const std::vector<TopLevelWindow*>& top_levels() const { return m_windows; }
    [[nodiscard]] TopLevelWindow* window_for(BackendWindowId) const;

    // Runs a nested loop with every window's input dropped but `modal`'s, until `finished`
    // says so. False if it stopped first, on a quit request or the end of input.
    bool run_modal(TopLevelWindow& modal, const std::function<bool()>& finished);
    [[nodiscard]] bool accepts_input(const TopLevelWindow&) const;

private:
    friend class TopLevelWindow;
    void add(TopLevelWindow&);
    void remove(TopLevelWindow&);

    enum class Wait : std::uint8_t { Yes, No };
    enum class LoopEnd : std::uint8_t { Finished, Quit, InputEnded, Idle };
    LoopEnd loop(const std::function<bool()>& finished, Wait);
    [[nodiscard]] std::optional<BackendEvent> wait_event();
    void route(const BackendEvent&);
    void route_quit_request();
    void paint_all();

    static WindowSystem* s_the;

    Backend& m_backend;
    MessageQueue m_queue;
    Timers m_timers;
    MessageRunner m_runner;
    std::vector<TopLevelWindow*> m_windows;
    std::vector<TopLevelWindow*> m_modal_stack;
    std::vector<MessageBoxObserver*> m_message_box_observers;
    std::optional<int> m_quit_code;
    std::thread::id m_thread = std::this_thread::get_id();
};

} // namespace ui

#pragma once

// One connection to the compositor: the display, its globals, and the events its listeners have
// turned into the window system's, waiting to be taken. Reading from the compositor happens here
// only, in one place that sleeps in poll on the display's descriptor and on a wake-up descriptor of
// its own.

#include "globals.h"
#include "owned_proxy.h"
#include "platform/ui/backend.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace ui::wayland {

class Connection {
public:
    using Clock = std::chrono::steady_clock;

    // No connection, with the reason for the user, when the compositor cannot be reached or
    // lacks what the backend needs.
    struct Opened;
    [[nodiscard]] static Opened open(std::string display_name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[nodiscard]] wl_display* display() const { return m_display.get(); }
    [[nodiscard]] const Globals& globals() const { return *m_globals; }
    [[nodiscard]] const std::string& name() const { return m_name; }

    void queue(BackendWindowId window, BackendInput input) {
        m_events.push_back({window, std::move(input)});
    }
    [[nodiscard]] std::optional<BackendEvent> take();
    [[nodiscard]] bool has_queued() const { return !m_events.empty(); }

    // Reads what the compositor sent by `deadline` (without waiting when it has passed) and
    // hands it to the listeners. False once the connection is lost; the loss is said on
    // standard error once, naming the display.
    bool dispatch_until(std::optional<Clock::time_point> deadline);
    // Sends what was asked; false once the connection is lost.
    bool flush();
    [[nodiscard]] bool is_lost() const { return m_lost; }

    // Makes a dispatch_until() sleeping on another thread return, with a Wakeup queued.
    void wake();
    // A termination signal arrived: a QuitRequest is queued.
    static void install_signal_handlers();
    static void restore_signal_handlers();

private:
    Connection() = default;
    void lose(const std::string& why);
    void take_wakeups();

    std::string m_name;
    Owned<wl_display, wl_display_disconnect> m_display;
    std::unique_ptr<Globals> m_globals;
    std::deque<BackendEvent> m_events;
    int m_wake_fd = -1;
    bool m_lost = false;
};

struct Connection::Opened {
    std::unique_ptr<Connection> connection;
    std::string error;
    bool answered = true; // false when no compositor answered at all
};

} // namespace ui::wayland

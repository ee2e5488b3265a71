/*
 * Carries requests and events between the program and the compositor, and turns signals and calls
 * from other threads into queued events. open() builds the connection in steps and gives up at the
 * first that fails. dispatch_until() then flushes, sleeps, reads and runs the listeners, whose
 * events wait for take(). Signals and wake() add to one eventfd counter, which the signal handler
 * finds through the process-wide signal_fd. Once lose() has run, flush() and dispatch_until()
 * refuse at once.
 */
#include "connection.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace ui::wayland {
namespace {

// Written from a signal handler: a descriptor and an async-signal-safe write.
std::atomic<int> signal_fd{-1};
// The signals that ask a program to end: a session ending or a kill, Ctrl+C, the terminal
// going away.
constexpr int ending_signals[] = {SIGTERM, SIGINT, SIGHUP};
// Filled by install_signal_handlers() and put back by restore_signal_handlers(), index for index
// with ending_signals; restoring without installing first would overwrite the handlers in force.
struct sigaction previous[std::size(ending_signals)];

void on_termination(int) {
    const int fd = signal_fd.load();
    if (fd >= 0) {
        // Adding to the upper half keeps a signal apart from wake-ups: after three wake-ups and
        // one signal the counter is 0x100000003.
        const std::uint64_t quit = std::uint64_t(1) << 32;
        [[maybe_unused]] const ssize_t written = write(fd, &quit, sizeof quit);
    }
}

constexpr std::chrono::seconds flush_patience{2};

int milliseconds_until(std::optional<Connection::Clock::time_point> deadline) {
    if (!deadline)
        return -1;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - Connection::Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 1000000));
}

} // namespace

Connection::Opened Connection::open(std::string display_name) {
    std::unique_ptr<Connection> connection(new Connection);
    connection->m_name = std::move(display_name);
    const auto failed = [&](const std::string& why) {
        return Opened{nullptr, "Wayland display " + connection->m_name + ": " + why};
    };
    connection->m_display.reset(wl_display_connect(connection->m_name.c_str()));
    if (!connection->m_display) {
        Opened opened = failed(std::string("cannot connect: ") + std::strerror(errno));
        opened.answered = false;
        return opened;
    }
    connection->m_globals = Globals::bind(connection->m_display.get());
    if (!connection->m_globals)
        return failed("the compositor closed the connection");
    const Globals& globals = *connection->m_globals;
    if (!globals.compositor() || !globals.subcompositor() || !globals.shm() || !globals.shell())
        return failed("the compositor offers no windows (wl_compositor, wl_subcompositor, wl_shm "
                      "or xdg_wm_base)");
    if (!globals.has_xrgb())
        return failed("the compositor takes no 32-bit pixels from shared memory");
    // Non-blocking, so neither the signal handler's write nor the read in take_wakeups() can
    // stall.
    connection->m_wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (connection->m_wake_fd < 0)
        return failed(std::string("no wake-up descriptor: ") + std::strerror(errno));
    signal_fd.store(connection->m_wake_fd);
    return {std::move(connection), {}};
}

Connection::~Connection() {
    // Cleared before the descriptor is closed, so a later signal does not write to whatever reuses
    // its number. The globals go before the display, whose connection their proxies belong to.
    signal_fd.store(-1);
    m_globals.reset();
    m_display.reset();
    if (m_wake_fd >= 0)
        close(m_wake_fd);
}

std::optional<BackendEvent> Connection::take() {
    if (m_events.empty())
        return std::nullopt;
    BackendEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void Connection::lose(const std::string& why) {
    if (std::exchange(m_lost, true))
        return;
    std::cerr << "Wayland display " << m_name << ": " << why << '\n';
}

bool Connection::flush() {
    if (m_lost)
        return false;
    // A compositor that reads nothing (stopped, say) is given a while, then counted lost: the
    // program must not hang on its way out.
    const auto deadline = Clock::now() + flush_patience;
    while (wl_display_flush(m_display.get()) < 0) {
        if (errno == EAGAIN && Clock::now() < deadline) {
            pollfd out{wl_display_get_fd(m_display.get()), POLLOUT, 0};
            (void)poll(&out, 1, milliseconds_until(deadline));
            continue;
        }
        lose(errno == EAGAIN ? "the compositor reads nothing any more"
                             : "the connection to the compositor was lost");
        return false;
    }
    return true;
}

bool Connection::dispatch_until(std::optional<Clock::time_point> deadline) {
    if (m_lost)
        return false;
    wl_display* display = m_display.get();
    // Reading can be prepared only when no event waits undispatched, so the queue is emptied
    // first. Once prepared, each path must read or cancel, or other threads reading the display
    // would block.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            lose("the compositor ended the connection");
            return false;
        }
    }
    if (!flush()) {
        wl_display_cancel_read(display);
        return false;
    }
    pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {m_wake_fd, POLLIN, 0}};
    const int ready = poll(fds, 2, milliseconds_until(deadline));
    // A timeout, an interrupting signal or a wake-up alone leaves nothing to read. A hang-up or
    // error does go on to the read, which reports the loss.
    if (ready <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        wl_display_cancel_read(display);
    } else if (wl_display_read_events(display) < 0) {
        lose("the connection to the compositor was lost");
        return false;
    }
    if (fds[1].revents & POLLIN)
        take_wakeups();
    if (wl_display_dispatch_pending(display) < 0) {
        lose("the compositor ended the connection");
        return false;
    }
    return true;
}

// A signal counts in the upper half of the counter, a wake-up in the lower.
void Connection::take_wakeups() {
    // Reading sets the counter back to zero, so 0x100000003 gives one QuitRequest and a single
    // Wakeup for the three calls.
    std::uint64_t count = 0;
    if (read(m_wake_fd, &count, sizeof count) != sizeof count)
        return;
    if (count >> 32)
        queue(0, QuitRequest{});
    if (count & 0xFFFFFFFFu)
        queue(0, Wakeup{});
}

// Touches only the descriptor and not m_events, which has no lock; the thread in dispatch_until()
// queues the event itself.
void Connection::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_wake_fd, &one, sizeof one);
}

// A signal the program was started with ignored (SIGHUP under nohup) stays ignored.
void Connection::install_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = on_termination;
    sigemptyset(&action.sa_mask);
    // Other interrupted calls are restarted, but poll returns early regardless; the counter then
    // still holds the signal for the next dispatch.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
        sigaction(ending_signals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN)
            sigaction(ending_signals[i], &action, nullptr);
    }
}

void Connection::restore_signal_handlers() {
    for (std::size_t i = 0; i < std::size(ending_signals); ++i)
        sigaction(ending_signals[i], &previous[i], nullptr);
}

} // namespace ui::wayland

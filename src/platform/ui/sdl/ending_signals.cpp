#include "ending_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <initializer_list>
#include <unistd.h>

namespace ui {
namespace {

using Handler = void (*)(int);

constexpr int ending_signals[] = {SIGTERM, SIGINT, SIGHUP};
// Long enough for a close to finish under a sanitizer, short enough to be within a second.
constexpr long patience_ns = 500'000'000;

volatile std::sig_atomic_t s_received = 0;
std::atomic<Handler> s_sdl_handler = nullptr;
timer_t s_deadline{};
bool s_has_deadline = false;

static_assert(std::atomic<Handler>::is_always_lock_free, "read in a signal handler");

void end_now(int) {
    _exit(0);
}

void arm_deadline() {
    if (s_has_deadline) {
        itimerspec once{};
        once.it_value.tv_nsec = patience_ns;
        if (timer_settime(s_deadline, 0, &once, nullptr) == 0)
            return;
    }
    alarm(1);
}

void on_ending_signal(int);

void install(int signal, Handler handler) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // One at a time; no SA_RESTART, so that the signal interrupts what the program waits for.
    for (int ending : ending_signals)
        sigaddset(&action.sa_mask, ending);
    sigaction(signal, &action, nullptr);
}

// Only what is safe in a signal handler: a flag, a timer, sigaction, SDL's own handler.
void on_ending_signal(int) {
    const int saved_errno = errno;
    if (!s_received) {
        s_received = 1;
        arm_deadline();
    }
    const Handler sdl = s_sdl_handler.load();
    if (!sdl)
        end_now(0);
    // SDL's handler puts itself back with signal() for the signal it is given: SIGTERM gets
    // the disposition it had.
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    sdl(SIGTERM);
    sigaction(SIGTERM, &before, nullptr);
    errno = saved_errno;
}

bool is_ignored(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The handler SDL installed for SIGTERM or SIGINT; null if it installed none.
Handler sdl_handler() {
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO))
            continue;
        if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN &&
            current.sa_handler != on_ending_signal)
            return current.sa_handler;
    }
    return nullptr;
}

} // namespace

void take_over_ending_signals() {
    if (const Handler sdl = sdl_handler())
        s_sdl_handler = sdl;
    if (!s_has_deadline) {
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        s_has_deadline = timer_create(CLOCK_MONOTONIC, &event, &s_deadline) == 0;
        install(SIGALRM, end_now);
    }
    for (int signal : ending_signals) {
        if (!is_ignored(signal))
            install(signal, on_ending_signal);
    }
}

bool ending_signal_received() {
    return s_received != 0;
}

} // namespace ui

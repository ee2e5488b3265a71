#pragma once

// How one message is handled: its handler runs inside the exception guard, then every
// after-message hook runs, each inside the guard too. An exception that escapes a handler or
// a hook goes to the error reporter, once, and the loop goes on; nothing else escapes.

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace ui {

class MessageRunner {
public:
    using Hook = std::function<void()>;
    using HookId = std::uint64_t;
    using ErrorReporter = std::function<void(std::exception_ptr)>;

    HookId add_hook(Hook);
    void remove_hook(HookId);
    // Without one, errors are written to standard error.
    void set_error_reporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }

    template <typename Handler>
    void run(Handler&& handler) {
        guarded(handler);
        run_hooks();
    }

    // Hands an error to the reporter; an exception from the reporter itself is written to
    // standard error, since there is nobody left to report it to.
    void report(std::exception_ptr) const;

private:
    struct Entry {
        HookId id;
        Hook hook; // empty once removed while the hooks were running
    };

    template <typename Handler>
    void guarded(Handler& handler) {
        std::exception_ptr error;
        try {
            handler();
        } catch (...) {
            error = std::current_exception();
        }
        // Outside the catch block: the reporter may run a nested loop of its own.
        if (error)
            report(error);
    }
    void run_hooks();

    std::vector<Entry> m_hooks;
    HookId m_next_id = 1;
    int m_running_hooks = 0;
    ErrorReporter m_reporter;
};

} // namespace ui

#pragma once

// A program the driver starts and watches from outside: spawned with its own environment and
// its output sent to a file, then read through /proc while it runs and ended with SIGTERM (as
// a session ends a program), SIGKILL if it does not go.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Calls `condition` every quarter of a millisecond (fine enough for the start-up figures) until
// it holds or `timeout` has passed.
template <typename Condition>
bool poll_until(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return true;
}

class Process {
public:
    // Throws std::runtime_error when it cannot be spawned. `environment` entries replace or
    // add to the driver's own; an empty value removes the variable.
    Process(const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& environment, const std::string& output_path);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    [[nodiscard]] pid_t pid() const { return m_pid; }
    // Just before the spawn: where start-up times are counted from.
    [[nodiscard]] Clock::time_point started() const { return m_started; }
    [[nodiscard]] bool is_running();

    // User plus system processor time so far, from /proc/PID/stat, in clock ticks' resolution.
    [[nodiscard]] std::optional<double> cpu_seconds() const;
    // Time on a processor so far, summed over the threads alive now, from the scheduler's
    // nanosecond counts (/proc/PID/task/*/schedstat).
    [[nodiscard]] std::optional<double> run_seconds() const;
    // Peak and current resident size (VmHWM, VmRSS) from /proc/PID/status, in KiB.
    [[nodiscard]] std::optional<long> peak_resident_kib() const;
    [[nodiscard]] std::optional<long> resident_kib() const;

    // SIGTERM, then SIGKILL after `grace`. Returns the exit status as waitpid gave it.
    int terminate(std::chrono::milliseconds grace = std::chrono::seconds(3));

private:
    pid_t m_pid = -1;
    Clock::time_point m_started;
    std::optional<int> m_status;
};

} // namespace bench

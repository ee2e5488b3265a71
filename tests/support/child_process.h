#pragma once

// A process started by a test, the way a shell starts one: its own process group, standard
// input from /dev/null, standard output and error into files. Destroying the object ends the
// whole group, and the kernel ends the child too should the test process die first, so no
// server or program outlives a test, however it fails.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support {

struct ExitStatus {
    bool exited = false; // false: ended by a signal
    int code = 0;        // the exit code, or the signal's number

    bool success() const { return exited && code == 0; }
};

std::string to_string(const ExitStatus&);

struct ChildOptions {
    std::vector<std::string> argv;
    // Changes to the test's own environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;
    std::string stdout_path = "/dev/null";
    std::string stderr_path = "/dev/null";
    std::string stdin_path = "/dev/null";
    // A descriptor of the test's own, handed to the child as descriptor 3.
    std::optional<int> pass_fd;
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started at all.
    explicit ChildProcess(ChildOptions);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    const ChildOptions& options() const { return m_options; }

    // The exit status once the process has ended; never blocks.
    std::optional<ExitStatus> poll_exit();
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);

    // SIGTERM to the group, then SIGKILL if it lingers; reaps the process.
    void terminate(std::chrono::milliseconds grace = std::chrono::seconds(3));

    std::string read_stdout() const;
    std::string read_stderr() const;

private:
    ChildOptions m_options;
    pid_t m_pid = -1;
    std::optional<ExitStatus> m_status;
};

std::string read_text_file(const std::string& path);

// The sanitizers' options in `variable` (ASAN_OPTIONS, LSAN_OPTIONS) as the test has them, with
// `option` after them, where it wins; for a child whose output or exit a test reads.
std::string sanitizer_options_with(const char* variable, const std::string& option);

} // namespace test_support

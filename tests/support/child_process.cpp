/*
 * Starts a program by fork and exec and follows it until it is reaped. The constructor forks and
 * then blocks on a close-on-exec pipe: the child writes its errno there if setup or exec fails,
 * while a successful exec closes the pipe and the read sees end of file. After that m_pid names
 * both the process and its group, and m_status keeps the collected exit status. terminate() ends
 * the group and sets m_pid to -1, which turns later calls, the destructor's included, into no-ops.
 */
#include "support/child_process.h"

#include "support/polling.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {

namespace {

// Keyed by name, so a change replaces the inherited entry instead of adding a second one. Only the
// first equals sign splits: A=b=c becomes A with the value b=c.
std::vector<std::string> merged_environment(const ChildOptions& options) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : options.environment) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    return entries;
}

// The result points into the strings themselves and ends with the null that exec expects, so
// `strings` must outlive it unmodified.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Runs in the child between fork and exec: only async-signal-safe calls. Reports errno
// through `report` when something fails.
[[noreturn]] void become_child(const ChildOptions& options, pid_t parent, int report, char** argv,
                               char** envp) {
    auto fail = [&report](int code) {
        [[maybe_unused]] auto ignored = write(report, &code, sizeof code);
        _exit(127);
    };
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after the prctl call. Had it died before,
    // the child would already have another parent, which this check catches.
    if (getppid() != parent)
        _exit(127);
    auto redirect = [&](const std::string& path, int flags, int target) {
        const int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
        if (fd < 0 || dup2(fd, target) < 0)
            fail(errno);
    };
    // Move the report pipe out of the way of descriptor 3 and of the range closed below.
    const int moved = fcntl(report, F_DUPFD_CLOEXEC, 1000);
    if (moved >= 0)
        report = moved;
    if (options.pass_fd) {
        // dup2 onto the same number would leave close-on-exec set, so the flag is cleared
        // directly; a real duplicate starts without it. This comes before the redirections, which
        // would overwrite a passed descriptor 0, 1 or 2.
        if (*options.pass_fd == 3)
            fcntl(3, F_SETFD, 0);
        else if (dup2(*options.pass_fd, 3) < 0)
            fail(errno);
    }
    redirect(options.stdin_path, O_RDONLY, 0);
    redirect(options.stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 1);
    redirect(options.stderr_path, O_WRONLY | O_CREAT | O_TRUNC, 2);
    const unsigned first_closed = options.pass_fd ? 4 : 3;
    // Spares the report pipe: with a descriptor passed and report at 1000, the two calls close 4
    // to 999 and then 1001 upwards.
    if (unsigned(report) > first_closed)
        close_range(first_closed, unsigned(report) - 1, 0);
    close_range(unsigned(report) + 1, ~0U, 0);
    // The signal mask survives exec, so a SIGTERM blocked in the test would stay blocked in the
    // program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvpe(argv[0], argv, envp);
    fail(errno);
    _exit(127);
}

} // namespace

std::string sanitizer_options_with(const char* variable, const std::string& option) {
    const char* options = std::getenv(variable);
    // An empty variable counts as unset, which avoids a leading colon: a=1 with b=2 gives a=1:b=2.
    return options && *options ? std::string(options) + ":" + option : option;
}

std::string to_string(const ExitStatus& status) {
    return status.exited
               ? "exit code " + std::to_string(status.code)
               : "signal " + std::to_string(status.code) + " (" + strsignal(status.code) + ")";
}

ChildProcess::ChildProcess(ChildOptions options) : m_options(std::move(options)) {
    if (m_options.argv.empty())
        throw std::runtime_error("ChildProcess needs a program");
    // Built before the fork, because the child must not allocate: another thread may have held the
    // allocator's lock at that moment.
    std::vector<std::string> args = m_options.argv;
    std::vector<std::string> env = merged_environment(m_options);
    auto argv = pointers(args);
    auto envp = pointers(env);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) {
        close(report[0]);
        close(report[1]);
        throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
    }
    if (m_pid == 0)
        become_child(m_options, parent, report[1], argv.data(), envp.data());

    // The child may not have made its group yet; make it from here too so that a group kill
    // right after the constructor reaches it.
    setpgid(m_pid, m_pid);
    // While the parent held the write end open itself, the read below could never reach end of
    // file.
    close(report[1]);
    int child_errno = 0;
    const auto got = read(report[0], &child_errno, sizeof child_errno);
    close(report[0]);
    if (got == sizeof child_errno) {
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        throw std::runtime_error("cannot start " + m_options.argv[0] + ": " +
                                 std::strerror(child_errno));
    }
}

ChildProcess::~ChildProcess() {
    terminate();
}

// waitpid gives a status only once, so it is kept in m_status. m_pid stays set, as terminate()
// still needs it to signal the group.
std::optional<ExitStatus> ChildProcess::poll_exit() {
    if (m_status || m_pid <= 0)
        return m_status;
    int raw = 0;
    const pid_t got = waitpid(m_pid, &raw, WNOHANG);
    if (got == m_pid) {
        if (WIFEXITED(raw))
            m_status = ExitStatus{true, WEXITSTATUS(raw)};
        else if (WIFSIGNALED(raw))
            m_status = ExitStatus{false, WTERMSIG(raw)};
    }
    return m_status;
}

std::optional<ExitStatus> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
    wait_until([&] { return poll_exit().has_value(); }, timeout);
    return poll_exit();
}

void ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (m_pid <= 0)
        return;
    // The group outlives its leader when the leader started children of its own, so the
    // group is signalled even after the leader has ended.
    kill(-m_pid, SIGTERM);
    if (!wait_for_exit(grace)) {
        kill(-m_pid, SIGKILL);
        wait_for_exit(grace);
    }
    // Reaches descendants that ignored SIGTERM while the leader obeyed it and ended within the
    // grace period.
    kill(-m_pid, SIGKILL);
    if (!m_status) {
        waitpid(m_pid, nullptr, 0);
        m_status = ExitStatus{false, SIGKILL};
    }
    m_pid = -1;
}

std::string ChildProcess::read_stdout() const {
    return read_text_file(m_options.stdout_path);
}
std::string ChildProcess::read_stderr() const {
    return read_text_file(m_options.stderr_path);
}

// A file that cannot be opened reads as an empty string.
std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace test_support

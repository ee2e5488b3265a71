/*
 * Spawns a child with a merged environment and its output appended to a file, samples it through
 * /proc, and reaps it. The raw wait status goes into m_status when waitpid collects the child, and
 * is_running and terminate then answer from it without using the process id again. The /proc
 * readers do not look at m_status: they open the files afresh at each call and give nullopt when
 * no reading is found, so samples belong before the child is reaped.
 */
#include "startup_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// Copies the inherited entries whose names are not in changes, then appends the changes that have
// a value. With A=1 and B=2 inherited, and changes setting A to empty and B to 3, the result is
// B=3 alone.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string name(text.substr(0, text.find('=')));
        if (!changes.contains(name))
            merged.emplace_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty())
            merged.push_back(name + "=" + value);
    }
    return merged;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::optional<long> status_field_kib(pid_t pid, std::string_view field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon test makes the match cover the whole field name. From "VmHWM: 5120 kB"
        // std::stol skips the blanks and stops at the unit, giving 5120.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    }
    return std::nullopt;
}

} // namespace

Process::Process(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment,
                 const std::string& output_path) {
    // These vectors back the raw pointers given to posix_spawnp, so they must stay alive and
    // unresized until it returns. args[0] names the program, so argv must not be empty.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = merged_environment(environment);
    std::vector<char*> arg_pointers = pointers(args);
    std::vector<char*> env_pointers = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Actions run in the order added: standard output must be on the file before standard error is
    // duplicated from it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    m_started = Clock::now();
    const int error = posix_spawnp(&m_pid, args[0].c_str(), &actions, nullptr, arg_pointers.data(),
                                   env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number and does not report it through errno.
    if (error != 0)
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(error));
}

Process::~Process() {
    if (!m_status)
        terminate(std::chrono::milliseconds(500));
}

bool Process::is_running() {
    if (m_status)
        return false;
    int status = 0;
    // WNOHANG gives 0 while the child still runs. The child's id means it has been reaped by this
    // call, so its status must be kept now.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = status;
        return false;
    }
    return true;
}

std::optional<double> Process::cpu_seconds() const {
    std::ifstream file("/proc/" + std::to_string(m_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The command name in parentheses may hold spaces; the fields after it do not.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    // Skips the parenthesis and the space after it, so reading starts at field 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    if (!(fields >> utime >> stime))
        return std::nullopt;
    // With 100 ticks a second, utime 150 and stime 30 give 1.8 seconds.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::optional<double> Process::run_seconds() const {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(m_pid) + "/task";
    unsigned long long total = 0;
    bool any = false;
    // With the error_code form, a directory that cannot be opened gives an empty loop and so
    // nullopt.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream file(task.path() / "schedstat");
        unsigned long long on_cpu = 0;
        if (file >> on_cpu) {
            total += on_cpu;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    return double(total) / 1e9;
}

std::optional<long> Process::peak_resident_kib() const {
    return status_field_kib(m_pid, "VmHWM");
}

std::optional<long> Process::resident_kib() const {
    return status_field_kib(m_pid, "VmRSS");
}

int Process::terminate(std::chrono::milliseconds grace) {
    if (!is_running())
        return *m_status;
    kill(m_pid, SIGTERM);
    const auto deadline = Clock::now() + grace;
    while (is_running() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked again because the child may have ended at the deadline, and a reaped id must not be
    // signalled. After SIGKILL the wait blocks until the child is collected.
    if (is_running()) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_status = status;
    }
    return *m_status;
}

} // namespace bench

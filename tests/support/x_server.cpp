/*
 * Starts Xvfb on one display number after another until one reports through a pipe that it is
 * ready, and keeps that process. The resolution resource, if asked for, is published only then,
 * because xrdb has to connect to the running server. When the constructor returns, clients can
 * connect and find the resource set.
 */
#include "support/x_server.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace test_support {

namespace {

constexpr int first_display = 90;
// Numbers 90 to 289 are tried.
constexpr int displays_to_try = 200;

// Reads the display number that Xvfb writes to its -displayfd descriptor once it accepts
// connections. nullopt when the server ends first, which is how it refuses a number that
// another server holds.
std::optional<int> read_display_number(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    // The deadline is fixed once, so interrupted polls and partial reads do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[32];
        const auto got = read(fd, buffer, sizeof buffer);
        // A result of 0 is end of file: the last write end was closed, as happens when the server
        // exits.
        if (got <= 0)
            return std::nullopt;
        text.append(buffer, std::size_t(got));
        // The number may arrive in pieces, and only the newline shows it is complete. The
        // conversion stops there, so "93\n" gives 93.
        if (text.find('\n') != std::string::npos)
            return std::stoi(text);
    }
}

} // namespace

XServer::XServer(const std::string& folder, const ScreenOptions& options) {
    std::string last_log;
    for (int candidate = first_display; candidate < first_display + displays_to_try; ++candidate) {
        int ends[2];
        // Close-on-exec keeps both ends out of other programs the process starts; a stray copy of
        // the write end would hold back end of file.
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
        ChildOptions child;
        child.argv = {"Xvfb", ":" + std::to_string(candidate), "-displayfd", "3"};
        const int width = options.width > 0 ? options.width : screen_width;
        const int height = options.height > 0 ? options.height : screen_height;
        for (int screen = 0; screen < options.screens; ++screen)
            child.argv.insert(child.argv.end(),
                              {"-screen", std::to_string(screen),
                               std::to_string(width) + "x" + std::to_string(height) + "x" +
                                   std::to_string(options.depth)});
        // Without -noreset the server would reset when its last client leaves, and xrdb, often the
        // first and only one, would take the published resource with it.
        child.argv.insert(child.argv.end(), {"-dpi", std::to_string(options.physical_dpi),
                                             "-nolisten", "tcp", "-noreset"});
        if (options.black_root)
            child.argv.push_back("-br");
        child.stderr_path = folder + "/xvfb.log";
        child.pass_fd = ends[1];
        auto process = std::make_unique<ChildProcess>(std::move(child));
        // The parent's write end has to go before the reading starts, or a server that exits would
        // look like a silent one until the timeout.
        close(ends[1]);
        const auto number = read_display_number(ends[0], std::chrono::seconds(20));
        close(ends[0]);
        if (number) {
            m_process = std::move(process);
            m_number = *number;
            break;
        }
        // The log is read now because the next candidate uses the same path. Terminating covers a
        // server that timed out but still runs.
        last_log = process->read_stderr();
        process->terminate();
    }
    if (!m_process)
        throw std::runtime_error("no Xvfb could be started; the last one said:\n" + last_log);
    if (options.dpi)
        publish_dpi(folder, *options.dpi);
}

XServer::~XServer() = default;

void XServer::publish_dpi(const std::string& folder, int dpi) {
    const std::string resources = folder + "/dpi.Xresources";
    // The temporary stream closes at the end of the statement, so the file is complete before xrdb
    // reads it.
    std::ofstream(resources) << "Xft.dpi: " << dpi << "\n";
    ChildOptions child;
    child.argv = {"xrdb", "-nocpp", "-merge", resources};
    child.environment["DISPLAY"] = display_name();
    child.stderr_path = folder + "/xrdb.log";
    ChildProcess xrdb(std::move(child));
    // Waiting here puts the resource in place before a client can start and read it.
    const auto status = xrdb.wait_for_exit(std::chrono::seconds(20));
    if (!status || !status->success())
        throw std::runtime_error("xrdb -merge failed: " + xrdb.read_stderr());
}

} // namespace test_support

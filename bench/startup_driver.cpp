// bench_desktop: the program as a user meets it, beside a minimal SDL2 program measured in the
// same run on the same Xvfb server (see bench/README.md):
//
//   start-up   process start to the first presented frame, seen from outside by reading the
//              window back until it shows the frame's known pixel; median of alternated runs
//   memory     peak resident size (VmHWM) after the four steps, clicked through XTest
//   idle       processor time (utime + stime) over idle seconds once everything is drawn
//   wayland    start-up and peak memory on a weston nested on the server, beside the least
//              SDL2 Wayland window and the program on X11 (startup_wayland.h)
//
//   bench_desktop [--runs=N] [--idle-seconds=S] [--program=PATH] [--compare=PATH]...
//                 [--only=startup|memory|idle|wayland] [--window-manager]
//
// --window-manager runs openbox on the server, as a user's desktop has a window manager; the
// figures in bench/README.md are without one unless said.
//
// --program measures another build of the program; --compare adds builds to the start-up
// runs, alternated with the others, to tell two versions apart on a busy machine.
//
// Other arguments (such as Google Benchmark's, which scripts/bench.sh passes to every
// benchmark) are ignored. Without Xvfb it says so and succeeds, so that the other benchmarks
// still run.

#include "minimal_sdl.h"
#include "startup_process.h"
#include "startup_wayland.h"
#include "startup_x11.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Where the program's first screen and its steps can be seen, in client coordinates at 96 dpi:
// a pixel of picture A (pane at (8, 184)), the result panes 1 to 4, and the middle of each
// item's band of the step selector.
constexpr int probe_x = 8 + 100;
constexpr int probe_y = 184 + 100;
constexpr std::array<Rect, 4> result_panes{
    {{208, 184, 192, 192}, {8, 384, 192, 192}, {208, 384, 192, 192}, {408, 384, 192, 192}}};
constexpr int item_x = 16 + 290;
constexpr int item_y(int k) {
    return 32 + 17 + 35 * k;
}

struct Subject {
    std::string name;
    std::string path;
    std::string title;
    std::uint32_t first_frame_colour; // at (probe_x, probe_y)
    bool has_steps;
};

// The pixel of a 24-bit bottom-up BMP file, as 0xRRGGBB.
std::uint32_t bmp_pixel(const std::string& path, int x, int y) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto le32 = [&](std::size_t at) {
        return std::uint32_t(bytes.at(at)) | std::uint32_t(bytes.at(at + 1)) << 8 |
               std::uint32_t(bytes.at(at + 2)) << 16 | std::uint32_t(bytes.at(at + 3)) << 24;
    };
    const std::uint32_t offset = le32(10);
    const auto width = std::int32_t(le32(18));
    const auto height = std::int32_t(le32(22));
    if (bytes.at(28) != 24 || height <= 0)
        throw std::runtime_error(path + " is not a 24-bit bottom-up BMP");
    const std::size_t pitch = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t at = offset + std::size_t(height - 1 - y) * pitch + std::size_t(x) * 3;
    return std::uint32_t(bytes.at(at + 2)) << 16 | std::uint32_t(bytes.at(at + 1)) << 8 |
           bytes.at(at);
}

template <typename Condition>
bool poll_until(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(250us);
    }
    return true;
}

// Linear between the two nearest ranks.
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = q * double(values.size() - 1);
    const auto below = std::size_t(rank);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - double(below));
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

class Bench {
public:
    Bench(const std::string& display, std::string log_path)
        : m_display(display), m_x(display), m_log(std::move(log_path)) {}

    // A started program whose first frame is on the screen.
    struct Run {
        std::unique_ptr<Process> process;
        XClient::WindowId window = 0;
        double first_frame_ms = 0;
        double first_frame_cpu_ms = 0; // the process's processor time up to then
    };

    Run start(const Subject& subject) {
        Run run;
        run.process = std::make_unique<Process>(
            std::vector<std::string>{subject.path},
            std::map<std::string, std::string>{{"DISPLAY", m_display}, {"WAYLAND_DISPLAY", ""}},
            m_log);
        std::optional<XClient::WindowId> window;
        const bool shown = poll_until(
            [&] {
                if (!run.process->is_running())
                    throw std::runtime_error(subject.name + " ended before its first frame; see " +
                                             m_log);
                if (!window)
                    window = m_x.find_window(subject.title);
                return window && m_x.pixel(*window, probe_x, probe_y) == subject.first_frame_colour;
            },
            20s);
        const auto seen = Clock::now();
        run.first_frame_cpu_ms = run.process->run_seconds().value_or(0) * 1000;
        if (!shown)
            throw std::runtime_error(subject.name + " showed no first frame within 20 s");
        run.window = *window;
        run.first_frame_ms = Milliseconds(seen - run.process->started()).count();
        return run;
    }

    // Chooses the four items in order, each once its predecessor's pane is on the screen.
    // Returns the time from each click to its pane changing on the screen.
    std::vector<double> do_steps(const Run& run) {
        std::vector<double> latencies;
        for (int k = 0; k < 4; ++k) {
            const Rect& pane = result_panes[std::size_t(k)];
            const std::vector<std::uint32_t> before = m_x.pixels(run.window, pane);
            const auto clicked = Clock::now();
            m_x.click(run.window, item_x, item_y(k));
            if (!poll_until([&] { return m_x.pixels(run.window, pane) != before; }, 10s))
                throw std::runtime_error("step " + std::to_string(k + 1) +
                                         " changed nothing on the screen within 10 s");
            latencies.push_back(Milliseconds(Clock::now() - clicked).count());
        }
        return latencies;
    }

private:
    std::string m_display;
    XClient m_x;
    std::string m_log;
};

struct Options {
    int runs = 15;
    int idle_seconds = 10;
    std::string program = BENCH_PROGRAM;
    std::vector<std::string> compare;
    bool startup = true;
    bool memory = true;
    bool idle = true;
    bool wayland = true;
    bool window_manager = false;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--runs="))
            options.runs = std::max(1, std::atoi(arg.c_str() + 7));
        else if (arg.starts_with("--idle-seconds="))
            options.idle_seconds = std::max(1, std::atoi(arg.c_str() + 15));
        else if (arg.starts_with("--program="))
            options.program = arg.substr(10);
        else if (arg == "--window-manager")
            options.window_manager = true;
        else if (arg.starts_with("--compare="))
            options.compare.push_back(arg.substr(10));
        else if (arg.starts_with("--only=")) {
            const std::string only = arg.substr(7);
            options.startup = only == "startup";
            options.memory = only == "memory";
            options.idle = only == "idle";
            options.wayland = only == "wayland";
        }
    }
    return options;
}

double mib(long kib) {
    return double(kib) / 1024.0;
}

// Peak memory, and the time each step takes to reach the screen, over three runs.
void measure_memory(Bench& bench, const Subject& minimal, const Subject& program) {
    std::vector<double> minimal_peak, program_start_peak, program_peak;
    std::array<std::vector<double>, 4> step_ms;
    for (int i = 0; i < 5; ++i) {
        Bench::Run reference = bench.start(minimal);
        std::this_thread::sleep_for(500ms);
        minimal_peak.push_back(double(reference.process->peak_resident_kib().value_or(0)));
        reference.process->terminate();

        Bench::Run run = bench.start(program);
        program_start_peak.push_back(double(run.process->peak_resident_kib().value_or(0)));
        const std::vector<double> latencies = bench.do_steps(run);
        for (std::size_t k = 0; k < 4; ++k)
            step_ms[k].push_back(latencies[k]);
        std::this_thread::sleep_for(500ms);
        program_peak.push_back(double(run.process->peak_resident_kib().value_or(0)));
        run.process->terminate();
    }
    const double above = mib(long(median(program_peak) - median(minimal_peak)));
    std::printf("peak resident size (VmHWM), median of 5\n");
    std::printf("  %-34s %6.2f MiB\n", "minimal_sdl", mib(long(median(minimal_peak))));
    std::printf("  %-34s %6.2f MiB\n", "transparent-bitmap, first frame",
                mib(long(median(program_start_peak))));
    std::printf("  %-34s %6.2f MiB   +%.2f MiB (aim <= 8 MiB), ratio %.2f\n\n",
                "transparent-bitmap, four steps", mib(long(median(program_peak))), above,
                median(program_peak) / median(minimal_peak));
    std::printf("click to the step's pane on the screen, median of 5\n");
    for (std::size_t k = 0; k < 4; ++k)
        std::printf("  step %zu %28s %6.2f ms\n", k + 1, "", median(step_ms[k]));
    std::printf("\n");
}

// Both programs at once, the program after its four steps, from a second after the last
// drawing on.
void measure_idle(Bench& bench, const Subject& minimal, const Subject& program, int seconds) {
    Bench::Run reference = bench.start(minimal);
    Bench::Run run = bench.start(program);
    bench.do_steps(run);
    std::this_thread::sleep_for(1s);
    const auto sample = [&] {
        return std::array{
            reference.process->cpu_seconds().value_or(0), run.process->cpu_seconds().value_or(0),
            reference.process->run_seconds().value_or(0), run.process->run_seconds().value_or(0)};
    };
    const auto before = sample();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto after = sample();
    std::printf("processor time over %d idle seconds: utime + stime (%ld ticks a second), and "
                "the scheduler's count\n",
                seconds, sysconf(_SC_CLK_TCK));
    std::printf("  %-34s %6.3f s   %9.6f s\n", "minimal_sdl", after[0] - before[0],
                after[2] - before[2]);
    std::printf("  %-34s %6.3f s   %9.6f s   (aim <= 0.01 s)\n", "transparent-bitmap",
                after[1] - before[1], after[3] - before[3]);
    run.process->terminate();
    reference.process->terminate();
}

int run_all(const Options& options) {
    char log_dir_template[] = "/tmp/bench_desktop.XXXXXX";
    const char* log_dir = mkdtemp(log_dir_template);
    if (!log_dir)
        throw std::runtime_error("cannot make a folder for the logs");
    const std::string logs = log_dir;
    XvfbServer server(logs + "/xvfb.log");
    std::unique_ptr<Process> window_manager;
    if (options.window_manager) {
        window_manager = std::make_unique<Process>(
            std::vector<std::string>{"openbox"},
            std::map<std::string, std::string>{{"DISPLAY", server.display_name()}},
            logs + "/openbox.log");
        const XClient x(server.display_name());
        if (!poll_until([&] { return x.has_window_manager(); }, 20s))
            throw std::runtime_error("openbox did not start; see " + logs + "/openbox.log");
    }
    Bench bench(server.display_name(), logs + "/programs.log");

    const Subject minimal{"minimal_sdl", BENCH_MINIMAL_SDL, minimal_sdl_title, minimal_sdl_colour,
                          false};
    const Subject program{"transparent-bitmap", options.program, "Afficher un Bitmap transparent",
                          bmp_pixel(BENCH_PICTURE_A, probe_x - 8, probe_y - 184), true};

    std::printf("bench_desktop on Xvfb %s, %s; logs in %s\n\n", server.display_name().c_str(),
                options.window_manager ? "openbox" : "no window manager", logs.c_str());

    // Start-up, alternated so that a slow spell of the machine hits every subject alike.
    std::vector<Subject> subjects{minimal, program};
    for (std::size_t i = 0; i < options.compare.size(); ++i)
        subjects.push_back({"compared " + std::to_string(i + 1), options.compare[i], program.title,
                            program.first_frame_colour, true});
    std::vector<std::vector<double>> wall_ms(subjects.size()), cpu_ms(subjects.size());
    for (int i = 0; i < options.runs && options.startup; ++i) {
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            Bench::Run run = bench.start(subjects[k]);
            wall_ms[k].push_back(run.first_frame_ms);
            cpu_ms[k].push_back(run.first_frame_cpu_ms);
            run.process->terminate();
        }
    }
    if (options.startup) {
        std::printf("start-up to the first frame, %d alternated runs: median (quartiles), and the "
                    "time on a processor\n",
                    options.runs);
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            std::printf("  %-22s %6.1f ms (%5.1f .. %5.1f)   cpu %6.1f ms",
                        subjects[k].name.c_str(), median(wall_ms[k]), quantile(wall_ms[k], 0.25),
                        quantile(wall_ms[k], 0.75), median(cpu_ms[k]));
            if (k > 0)
                std::printf("   ratio %.2f, cpu %.2f%s", median(wall_ms[k]) / median(wall_ms[0]),
                            median(cpu_ms[k]) / median(cpu_ms[0]), k == 1 ? " (aim <= 1.5)" : "");
            std::printf("\n");
        }
        std::printf("\n");
    }

    if (options.memory)
        measure_memory(bench, minimal, program);
    if (options.idle)
        measure_idle(bench, minimal, program, options.idle_seconds);
    if (options.wayland && !measure_wayland(server.display_name(), logs,
                                            {options.program, BENCH_MINIMAL_SDL, program.title,
                                             program.first_frame_colour, options.runs}))
        return 1;
    return 0;
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    const bench::Options options = bench::parse(argc, argv);
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        std::printf("bench_desktop: Xvfb is not installed; nothing measured\n");
        return 0;
    }
    try {
        return bench::run_all(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_desktop: %s\n", e.what());
        return 1;
    }
}

// bench_desktop: the program as a user meets it, beside a minimal SDL2 program measured in the
// same run on the same Xvfb server (see bench/README.md):
//
//   start-up   process start to the first presented frame, seen from outside by reading the
//              window back until it shows the frame's known pixel; median of alternated runs
//   memory     peak resident size (VmHWM) after the four steps, clicked through XTest
//   click      processor time a steady click through XTest costs, from the scheduler's count;
//              the same clicks alternated between the two programs, median
//   idle       processor time (utime + stime) over idle seconds once everything is drawn
//   wayland    start-up and peak memory on a weston nested on the server, beside the least
//              SDL2 Wayland window and the program on X11 (startup_wayland.h)
//
//   bench_desktop [--runs=N] [--clicks=N] [--idle-seconds=S] [--program=PATH]
//                 [--minimal=PATH] [--compare=PATH]...
//                 [--only=startup|memory|click|idle|wayland] [--window-manager]
//
// The numbers of runs by default and the aims are in desktop_aims.h.
//
// --window-manager runs openbox on the server, as a user's desktop has a window manager; the
// figures in bench/README.md are without one unless said.
//
// --program measures another build of the program, --minimal another reference (such as
// either under a profiler); --compare adds builds to the start-up runs, alternated with the
// others, to tell two versions apart on a busy machine.
//
// Other arguments (such as Google Benchmark's, which scripts/bench.sh passes to every
// benchmark) are ignored. Without Xvfb it says so and succeeds, so that the other benchmarks
// still run.

#include "desktop_aims.h"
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
        std::string name;
        std::unique_ptr<Process> process;
        XClient::WindowId window = 0;
        double first_frame_ms = 0;
        double first_frame_cpu_ms = 0; // the process's processor time up to then
    };

    Run start(const Subject& subject) {
        Run run;
        run.name = subject.name;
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

    // Both programs' windows open at once overlap, and a click or a read goes to the one on
    // top. The reference's goes right of the program's, where what the driver clicks and reads
    // is still on the screen (the rest of it may lie beyond the edge).
    void move_aside(const Run& run) {
        m_x.move_window(run.window, move_aside_x, move_aside_y);
        std::this_thread::sleep_for(500ms); // it draws what the move exposed
    }

    // The processor time, in milliseconds, that the run's process spends on one click at
    // (x, y): from before the click until a while after `watched` changed on the screen, when
    // it waits again. The process is left a moment first, so that nothing earlier is counted.
    double click_cpu_ms(const Run& run, int x, int y, const Rect& watched) {
        std::this_thread::sleep_for(click_settle);
        const std::vector<std::uint32_t> before = m_x.pixels(run.window, watched);
        const double cpu_before = run.process->run_seconds().value_or(0);
        m_x.click(run.window, x, y);
        if (!poll_until([&] { return m_x.pixels(run.window, watched) != before; }, 10s))
            throw std::runtime_error(run.name + ": a click at (" + std::to_string(x) + ", " +
                                     std::to_string(y) +
                                     ") changed nothing on the screen within 10 s");
        std::this_thread::sleep_for(click_settle);
        return (run.process->run_seconds().value_or(0) - cpu_before) * 1000;
    }

private:
    // Long beside a click's work (well under a millisecond of processor time), short beside
    // anything the programs do by the clock (nothing, when idle).
    static constexpr auto click_settle = 30ms;
    // Right of the program's window (stored at 202, 96, 620 wide) on the 1280 x 1024 screen.
    static constexpr int move_aside_x = 840;
    static constexpr int move_aside_y = 420;

    std::string m_display;
    XClient m_x;
    std::string m_log;
};

struct Options {
    std::optional<int> runs; // else the default of desktop_aims.h for the window manager
    int clicks = click_runs;
    int idle_seconds = 10;
    std::string program = BENCH_PROGRAM;
    std::string minimal = BENCH_MINIMAL_SDL;
    std::vector<std::string> compare;
    bool startup = true;
    bool memory = true;
    bool click = true;
    bool idle = true;
    bool wayland = true;
    bool window_manager = false;

    [[nodiscard]] int startup_runs() const {
        return runs.value_or(window_manager ? startup_runs_window_manager : bench::startup_runs);
    }
    [[nodiscard]] double startup_aim() const {
        return window_manager ? startup_ratio_aim_window_manager : startup_ratio_aim;
    }
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--runs="))
            options.runs = std::max(1, std::atoi(arg.c_str() + 7));
        else if (arg.starts_with("--clicks="))
            options.clicks = std::max(1, std::atoi(arg.c_str() + 9));
        else if (arg.starts_with("--idle-seconds="))
            options.idle_seconds = std::max(1, std::atoi(arg.c_str() + 15));
        else if (arg.starts_with("--program="))
            options.program = arg.substr(10);
        else if (arg.starts_with("--minimal="))
            options.minimal = arg.substr(10);
        else if (arg == "--window-manager")
            options.window_manager = true;
        else if (arg.starts_with("--compare="))
            options.compare.push_back(arg.substr(10));
        else if (arg.starts_with("--only=")) {
            const std::string only = arg.substr(7);
            options.startup = only == "startup";
            options.memory = only == "memory";
            options.click = only == "click";
            options.idle = only == "idle";
            options.wayland = only == "wayland";
        }
    }
    return options;
}

double mib(long kib) {
    return double(kib) / 1024.0;
}

// Peak memory, and the time each step takes to reach the screen, over memory_runs runs.
void measure_memory(Bench& bench, const Subject& minimal, const Subject& program) {
    std::vector<double> minimal_peak, program_start_peak, program_peak;
    std::array<std::vector<double>, 4> step_ms;
    for (int i = 0; i < memory_runs; ++i) {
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
    std::printf("peak resident size (VmHWM), median of %d\n", memory_runs);
    std::printf("  %-34s %6.2f MiB\n", "minimal_sdl", mib(long(median(minimal_peak))));
    std::printf("  %-34s %6.2f MiB\n", "transparent-bitmap, first frame",
                mib(long(median(program_start_peak))));
    std::printf("  %-34s %6.2f MiB   +%.2f MiB (aim <= +%.0f MiB), ratio %.2f\n\n",
                "transparent-bitmap, four steps", mib(long(median(program_peak))), above,
                peak_above_minimal_aim_mib, median(program_peak) / median(minimal_peak));
    std::printf("click to the step's pane on the screen, median of %d\n", memory_runs);
    for (std::size_t k = 0; k < 4; ++k)
        std::printf("  step %zu %28s %6.2f ms\n", k + 1, "", median(step_ms[k]));
    std::printf("\n");
}

// The same clicks on both programs, alternated: on the program's items in turn, each changing
// a result pane, and on the same places in the minimal program, which repaints its pane for
// each. The program's four steps are made first, so that what is counted are steady clicks,
// with the fonts found and the pictures' contexts made.
void measure_clicks(Bench& bench, const Subject& minimal, const Subject& program, int clicks) {
    Bench::Run reference = bench.start(minimal);
    Bench::Run run = bench.start(program);
    bench.do_steps(run);
    bench.move_aside(reference);
    constexpr PaneRect pane = minimal_sdl_click_pane;
    const Rect minimal_pane{pane.x, pane.y, pane.width, pane.height};
    std::vector<double> minimal_ms, program_ms;
    for (int i = 0; i < clicks; ++i) {
        const int k = i % 4;
        // Every pane is full after the steps, so the first item's click shows as the second
        // pane emptied; each other item's, as its own pane made again.
        const Rect& changed = result_panes[std::size_t(k == 0 ? 1 : k)];
        program_ms.push_back(bench.click_cpu_ms(run, item_x, item_y(k), changed));
        minimal_ms.push_back(bench.click_cpu_ms(reference, item_x, item_y(k), minimal_pane));
    }
    std::printf("processor time of a steady click through X (the scheduler's count), %d "
                "alternated clicks: median (quartiles)\n",
                clicks);
    const auto line = [](const char* name, const std::vector<double>& ms) {
        std::printf("  %-22s %6.3f ms (%5.3f .. %5.3f)", name, median(ms), quantile(ms, 0.25),
                    quantile(ms, 0.75));
    };
    line("minimal_sdl", minimal_ms);
    std::printf("\n");
    line("transparent-bitmap", program_ms);
    std::printf("   ratio %.2f (aim <= %g)\n\n", median(program_ms) / median(minimal_ms),
                click_cpu_ratio_aim);
    run.process->terminate();
    reference.process->terminate();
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
    std::printf("  %-34s %6.3f s   %9.6f s   (aim <= %g s)\n", "transparent-bitmap",
                after[1] - before[1], after[3] - before[3], idle_cpu_aim_seconds);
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

    const Subject minimal{"minimal_sdl", options.minimal, minimal_sdl_title, minimal_sdl_colour,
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
    const int runs = options.startup_runs();
    for (int i = 0; i < runs && options.startup; ++i) {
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
                    runs);
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            std::printf("  %-22s %6.1f ms (%5.1f .. %5.1f)   cpu %6.1f ms",
                        subjects[k].name.c_str(), median(wall_ms[k]), quantile(wall_ms[k], 0.25),
                        quantile(wall_ms[k], 0.75), median(cpu_ms[k]));
            if (k > 0)
                std::printf("   ratio %.2f, cpu %.2f", median(wall_ms[k]) / median(wall_ms[0]),
                            median(cpu_ms[k]) / median(cpu_ms[0]));
            if (k == 1)
                std::printf(" (aim <= %g)", options.startup_aim());
            std::printf("\n");
        }
        std::printf("\n");
    }

    if (options.memory)
        measure_memory(bench, minimal, program);
    if (options.click)
        measure_clicks(bench, minimal, program, options.clicks);
    if (options.idle)
        measure_idle(bench, minimal, program, options.idle_seconds);
    if (options.wayland && !measure_wayland(server.display_name(), logs,
                                            {options.program, options.minimal, program.title,
                                             program.first_frame_colour, options.startup_runs()}))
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

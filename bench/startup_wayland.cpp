/*
 * Runs weston as a window on an X display, starts each subject repeatedly, and times or weighs it
 * once its pixels are seen on the X server. measure_wayland builds one WaylandBench, whose
 * constructor returns only when weston's desktop is drawn, and hands it to measure_startup and
 * then measure_memory. Both call start, which polls first_frame until the subject is visible and
 * notes where; do_steps clicks relative to that position. Each subject is terminated before the
 * next starts, since the Wayland subjects share one output and are found there by colour alone.
 */
#include "startup_wayland.h"

#include "desktop_aims.h"
#include "minimal_sdl.h"
#include "startup_process.h"
#include "startup_x11.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace bench {
namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr const char* output_title = "Weston Compositor - screen0";
constexpr int output_width = 760;
constexpr int output_height = 720;
// Must agree with background-color in the weston.ini written below, which holds the same value
// behind an alpha of ff.
constexpr std::uint32_t desktop_colour = 0x204060;
constexpr std::uint32_t key_colour = 0x008080; // A's top-left pixel
constexpr int a_side = 192;
// Client coordinates at 96 dpi: A's pane, the result panes, the middle of each item's band.
constexpr int a_left = 8;
constexpr int a_top = 184;
// do_steps clicks item k and then watches pane k, so the order here must follow that of item_y.
constexpr std::array<Rect, 4> result_panes{
    {{208, 184, 192, 192}, {8, 384, 192, 192}, {208, 384, 192, 192}, {408, 384, 192, 192}}};
constexpr int item_x = 16 + 290;
// Gives 49, 84, 119 and 154 for k from 0 to 3.
constexpr int item_y(int k) {
    return 32 + 17 + 35 * k;
}

enum class Kind : std::uint8_t { MinimalOnWayland, ProgramOnWayland, ProgramOnX11 };

struct Subject {
    const char* name;
    Kind kind;
};

// The measuring functions print by position in this table: 0 is the reference, 1 the program on
// Wayland, 2 the program on X11. Reordering it would put labels and ratios on the wrong figures.
constexpr Subject subjects[] = {
    {"minimal_sdl, Wayland", Kind::MinimalOnWayland},
    {"transparent-bitmap, Wayland", Kind::ProgramOnWayland},
    {"transparent-bitmap, X11", Kind::ProgramOnX11},
};

// Sorts its own copy, as the argument is passed by value. An even count averages the two middle
// values: 4, 1, 9, 2 gives (2 + 4) / 2 = 3.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double mib(double kib) {
    return kib / 1024.0;
}

// Where the subject's window is seen: an X window, and the client area's corner in it.
struct Seen {
    // The subject's own window on X11, but weston's output window for a Wayland subject; x and y
    // then place the client area within the output.
    XClient::WindowId window = 0;
    int x = 0;
    int y = 0;
};

// Owns the nested weston and the X client that watches it. m_weston is declared after m_x and so
// is destroyed first, ending weston while the X client still exists. A Run owns its process
// separately and should go before the bench, because a Wayland subject depends on the running
// compositor.
class WaylandBench {
public:
    WaylandBench(const std::string& x_display, const std::string& log_dir,
                 const WaylandFigures& figures)
        : m_x_display(x_display), m_log(log_dir + "/wayland-programs.log"), m_figures(figures),
          m_x(x_display), m_runtime(log_dir + "/runtime") {
        if (mkdir(m_runtime.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot make " + m_runtime);
        const std::string config = log_dir + "/weston.ini";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // weston is started.
        std::ofstream(config) << "[core]\nidle-time=0\n[shell]\npanel-position=none\n"
                                 "background-color=0xff204060\nlocking=false\nanimation=none\n"
                                 "close-animation=none\nstartup-animation=none\n"
                                 "focus-animation=none\n";
        m_weston = std::make_unique<Process>(
            std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman",
                                     "--socket=" + m_socket, "--config=" + config,
                                     "--width=" + std::to_string(output_width),
                                     "--height=" + std::to_string(output_height)},
            std::map<std::string, std::string>{
                {"DISPLAY", x_display}, {"XDG_RUNTIME_DIR", m_runtime}, {"WAYLAND_DISPLAY", ""}},
            log_dir + "/weston.log");
        // The window can exist before weston has drawn in it, so its id is kept once found and the
        // top-right pixel must then take the desktop colour. A failed read is nullopt, which
        // compares unequal and leads to another poll.
        const bool ready = poll_until(
            [&] {
                if (!m_output)
                    m_output = m_x.find_window(output_title);
                return m_output && m_x.pixel(*m_output, output_width - 1, 0) == desktop_colour;
            },
            20s);
        if (!ready)
            throw std::runtime_error("weston showed no desktop; see " + log_dir + "/weston.log");
    }

    struct Run {
        std::unique_ptr<Process> process;
        Seen seen;
        double first_frame_ms = 0;
    };

    // The time runs from just before the spawn to the poll that saw the frame, so it includes the
    // polling delay and the cost of reading pixels. On a throw the local Run is destroyed, and its
    // Process destructor ends the subject.
    Run start(Kind kind) {
        Run run;
        run.process = std::make_unique<Process>(argv(kind), environment(kind), m_log);
        std::optional<Seen> seen;
        const bool shown = poll_until(
            [&] {
                // Tested at each poll so that an early exit is reported at once and not after 20
                // s; the exception passes out through poll_until.
                if (!run.process->is_running())
                    throw std::runtime_error("a subject ended before its first frame; see " +
                                             m_log);
                seen = first_frame(kind);
                return seen.has_value();
            },
            20s);
        // The clock is read straight after the poll, before other work can add to the figure.
        const auto at = Clock::now();
        if (!shown)
            throw std::runtime_error("a subject showed no first frame within 20 s");
        run.seen = *seen;
        run.first_frame_ms = Milliseconds(at - run.process->started()).count();
        return run;
    }

    // The four steps in order, each once its predecessor's pane is on the screen. A compositor
    // takes a click where the motion it saw left its pointer, so the pointer moves first.
    void do_steps(const Run& run) {
        for (int k = 0; k < 4; ++k) {
            const Rect& pane = result_panes[std::size_t(k)];
            const Rect on_screen{run.seen.x + pane.x, run.seen.y + pane.y, pane.width, pane.height};
            // Taken before any input is sent, since a picture taken after a quick redraw would
            // already hold the result and the wait below would see no change.
            const std::vector<std::uint32_t> before = m_x.pixels(run.seen.window, on_screen);
            const int x = run.seen.x + item_x;
            const int y = run.seen.y + item_y(k);
            // Stops one pixel short, so the click position still differs from the pointer's. With
            // the client at (100, 50), step 0 moves to (405, 99) and clicks at (406, 99).
            m_x.move(run.seen.window, x - 1, y);
            std::this_thread::sleep_for(30ms);
            m_x.click(run.seen.window, x, y);
            // One differing pixel is enough to count as a change.
            if (!poll_until([&] { return m_x.pixels(run.seen.window, on_screen) != before; }, 10s))
                throw std::runtime_error("step " + std::to_string(k + 1) +
                                         " changed nothing on the screen within 10 s");
        }
    }

private:
    std::vector<std::string> argv(Kind kind) const {
        return {kind == Kind::MinimalOnWayland ? m_figures.minimal_sdl : m_figures.program};
    }

    std::map<std::string, std::string> environment(Kind kind) const {
        // An empty value removes the variable: the X11 run is not pointed at weston, and the
        // Wayland runs below get no X display to fall back to.
        if (kind == Kind::ProgramOnX11)
            return {{"DISPLAY", m_x_display}, {"WAYLAND_DISPLAY", ""}};
        // A client looks up the bare socket name under XDG_RUNTIME_DIR, so both values must match
        // those weston was started with.
        std::map<std::string, std::string> wayland{
            {"DISPLAY", ""}, {"WAYLAND_DISPLAY", m_socket}, {"XDG_RUNTIME_DIR", m_runtime}};
        if (kind == Kind::MinimalOnWayland)
            wayland["SDL_VIDEODRIVER"] = "wayland";
        return wayland;
    }

    // Makes a single attempt and gives nullopt while the subject is not recognisable; start
    // repeats it.
    std::optional<Seen> first_frame(Kind kind) {
        if (kind == Kind::ProgramOnX11) {
            const auto window = m_x.find_window(m_figures.title);
            // The window can be found before it is painted, so a pixel inside A must match too:
            // A's (100, 100) is (108, 284) in the window.
            if (window && m_x.pixel(*window, a_left + 100, a_top + 100) == m_figures.a_probe_colour)
                return Seen{*window, 0, 0};
            return std::nullopt;
        }
        const std::vector<std::uint32_t> output =
            m_x.pixels(*m_output, {0, 0, output_width, output_height});
        // The lookup below assumes full rows of output_width, so a short or empty read must be
        // turned away first.
        if (output.size() != std::size_t(output_width) * output_height)
            return std::nullopt;
        const auto at = [&](int x, int y) { return output[std::size_t(y) * output_width + x]; };
        if (kind == Kind::MinimalOnWayland) {
            // A 16-pixel grid takes 2160 samples in place of 547200 pixels. The position found can
            // lie inside the window and not at its corner, which is enough because do_steps is not
            // run for this subject.
            for (int y = 0; y < output_height; y += 16) {
                for (int x = 0; x < output_width; x += 16) {
                    if (at(x, y) == minimal_sdl_colour)
                        return Seen{*m_output, x, y};
                }
            }
            return std::nullopt;
        }
        // A's top-left corner: key-coloured, as are A's other corners, with nothing of the key
        // colour left of it or above it.
        for (int y = 0; y + a_side <= output_height; ++y) {
            // The bounds keep A's far corners inside the output, so x reaches 568 and y 528; the
            // tests for 0 keep the left and upper neighbours inside it. A match at (108, 234) puts
            // the client's corner at (100, 50).
            for (int x = 0; x + a_side <= output_width; ++x) {
                if (at(x, y) == key_colour && at(x + a_side - 1, y) == key_colour &&
                    at(x, y + a_side - 1) == key_colour &&
                    at(x + a_side - 1, y + a_side - 1) == key_colour &&
                    (x == 0 || at(x - 1, y) != key_colour) &&
                    (y == 0 || at(x, y - 1) != key_colour))
                    return Seen{*m_output, x - a_left, y - a_top};
            }
        }
        return std::nullopt;
    }

    std::string m_x_display;
    std::string m_log;
    WaylandFigures m_figures;
    XClient m_x;
    std::string m_runtime;
    std::string m_socket = "bench-wayland";
    std::unique_ptr<Process> m_weston;
    // Set before the constructor returns, so first_frame dereferences it without a test.
    std::optional<XClient::WindowId> m_output;
};

void measure_startup(WaylandBench& bench, int runs) {
    std::array<std::vector<double>, std::size(subjects)> wall;
    for (int i = 0; i < runs; ++i) {
        // Taking the subjects in turn within each round spreads slow changes in the machine's
        // speed over all of them.
        for (std::size_t k = 0; k < std::size(subjects); ++k) {
            WaylandBench::Run run = bench.start(subjects[k].kind);
            wall[k].push_back(run.first_frame_ms);
            run.process->terminate();
        }
    }
    std::printf("Wayland: start-up to the first frame on weston's output, %d alternated runs, "
                "median\n",
                runs);
    std::printf("  %-32s %7.1f ms\n", subjects[0].name, median(wall[0]));
    std::printf("  %-32s %7.1f ms   ratio %.2f to minimal_sdl (aim <= %g)\n", subjects[1].name,
                median(wall[1]), median(wall[1]) / median(wall[0]), wayland_startup_ratio_aim);
    std::printf("  %-32s %7.1f ms   ratio of Wayland to X11 %.2f\n\n", subjects[2].name,
                median(wall[2]), median(wall[1]) / median(wall[2]));
}

// Reads the peak twice in one run of the program, after the first frame and after the steps. VmHWM
// is a high-water mark, so the second reading covers the first as well.
void measure_memory(WaylandBench& bench) {
    std::array<std::vector<double>, std::size(subjects)> first, stepped;
    for (int i = 0; i < memory_runs; ++i) {
        for (std::size_t k = 0; k < std::size(subjects); ++k) {
            WaylandBench::Run run = bench.start(subjects[k].kind);
            std::this_thread::sleep_for(500ms);
            first[k].push_back(double(run.process->peak_resident_kib().value_or(0)));
            // The reference is not stepped, so stepped[0] stays empty and no figure below uses it.
            if (subjects[k].kind != Kind::MinimalOnWayland) {
                bench.do_steps(run);
                std::this_thread::sleep_for(500ms);
                stepped[k].push_back(double(run.process->peak_resident_kib().value_or(0)));
            }
            run.process->terminate();
        }
    }
    std::printf("Wayland: peak resident size (VmHWM), median of %d\n", memory_runs);
    std::printf("  %-32s %6.2f MiB\n", "minimal_sdl, Wayland, first frame", mib(median(first[0])));
    std::printf("  %-32s %6.2f MiB   ratio %.2f to minimal_sdl\n",
                "transparent-bitmap, Wayland, first frame", mib(median(first[1])),
                median(first[1]) / median(first[0]));
    std::printf("  %-32s %6.2f MiB\n", "transparent-bitmap, X11, first frame",
                mib(median(first[2])));
    std::printf("  %-32s %6.2f MiB\n", "transparent-bitmap, Wayland, four steps",
                mib(median(stepped[1])));
    // Medians stay in KiB until printed: 51200 on Wayland against 48128 on X11 prints +2 decimals
    // as +3.00 MiB, with a ratio of 1.06.
    std::printf("  %-32s %6.2f MiB   Wayland %+.2f MiB (aim <= +%g MiB), ratio %.2f\n\n",
                "transparent-bitmap, X11, four steps", mib(median(stepped[2])),
                mib(median(stepped[1]) - median(stepped[2])), wayland_peak_above_x11_aim_mib,
                median(stepped[1]) / median(stepped[2]));
}

} // namespace

bool measure_wayland(const std::string& x_display, const std::string& log_dir,
                     const WaylandFigures& figures) {
    if (std::system("command -v weston >/dev/null 2>&1") != 0) {
        std::printf("Wayland: weston is not installed; nothing measured\n");
        return true;
    }
    try {
        // Built inside the try so that failures in setting up and in measuring are reported alike.
        // Unwinding destroys the bench, and weston with it, before the handler prints.
        WaylandBench bench(x_display, log_dir, figures);
        measure_startup(bench, figures.runs);
        measure_memory(bench);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_desktop, Wayland: %s\n", e.what());
        return false;
    }
}

} // namespace bench

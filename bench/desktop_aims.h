#pragma once

// What bench_desktop measures by default and the aims it holds each figure to: the one place
// they are written. The driver prints them beside its figures, and bench/README.md quotes them
// from here.

namespace bench {

// Start-up runs of each subject, alternated; under a window manager each run costs more, so
// fewer are made.
inline constexpr int startup_runs = 21;
inline constexpr int startup_runs_window_manager = 15;
// Runs of each subject for the peak memory after the four steps.
inline constexpr int memory_runs = 5;
// Steady clicks of each subject for the processor time a click costs, alternated.
inline constexpr int click_runs = 24;

// Start-up to the first frame, as a ratio to the minimal SDL2 window's.
inline constexpr double startup_ratio_aim = 1.1;
inline constexpr double startup_ratio_aim_window_manager = 1.15;
// Peak resident size after the four steps, above the minimal SDL2 window's.
inline constexpr double peak_above_minimal_aim_mib = 4;
// Processor time of one click through X, as a ratio to the minimal SDL2 program's for the
// same click.
inline constexpr double click_cpu_ratio_aim = 1.5;
// Processor time over the idle seconds, once everything is drawn.
inline constexpr double idle_cpu_aim_seconds = 0.01;
// On Wayland: start-up as a ratio to the minimal SDL2 Wayland window's, and the peak after the
// four steps above the program's own on X11.
inline constexpr double wayland_startup_ratio_aim = 1.0;
inline constexpr double wayland_peak_above_x11_aim_mib = 2;

} // namespace bench

#pragma once

// The desktop figures on Wayland: weston nested on the driver's Xvfb (its x11 backend, the
// pixman renderer, output scale 1), the program started with WAYLAND_DISPLAY only, beside the
// least SDL2 Wayland window (minimal_sdl with SDL_VIDEODRIVER=wayland) and beside the program
// on X11, all in the same run on the same server:
//
//   start-up   process start to the first frame on the compositor's output (the X server's
//              pixels of it), median of alternated runs
//   memory     peak resident size (VmHWM) after the first frame, and the program's after its
//              four steps against its own on X11 after the same steps

#include <cstdint>
#include <string>

namespace bench {

struct WaylandFigures {
    std::string program;              // the program's executable
    std::string minimal_sdl;          // the reference's
    std::string title;                // the program's window caption, for its X11 run
    std::uint32_t a_probe_colour = 0; // the colour of A's pixel at (100, 100), for its X11 run
    int runs = 15;
};

// Prints the figures. False (said on standard error) when weston is missing or a subject
// shows no first frame.
bool measure_wayland(const std::string& x_display, const std::string& log_dir,
                     const WaylandFigures&);

} // namespace bench

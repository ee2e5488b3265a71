#pragma once

// What the reference program and the driver that watches it agree on.

#include <cstdint>

namespace bench {

// The program's client area at 96 dpi: its stored 620 x 614 window less the standard frame.
inline constexpr int client_width = 612;
inline constexpr int client_height = 587;

inline constexpr const char* minimal_sdl_title = "minimal_sdl";
// 0xRRGGBB; a colour the program's first screen does not show where the driver looks.
inline constexpr std::uint32_t minimal_sdl_colour = 0x3060A0;

// What it does for a click, as the program repaints a result pane for one: each release of
// the left button fills this rectangle of its client area, a pane's size, with the colour it
// does not show, and presents that rectangle alone.
struct PaneRect {
    int x, y, width, height;
};
inline constexpr PaneRect minimal_sdl_click_pane{208, 184, 192, 192};
inline constexpr std::uint32_t minimal_sdl_click_colour = 0xA06030;

} // namespace bench

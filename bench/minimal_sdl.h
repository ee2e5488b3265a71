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

} // namespace bench

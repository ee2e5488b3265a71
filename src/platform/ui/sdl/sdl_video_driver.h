#pragma once

// Where SDL's X11 and Wayland drivers differ at start-up: whether Wayland can be reached at
// all, the road window surfaces take, whether windows get a surface, and the density.
//
// Density: the desktop's Xft.dpi where one can be read (X11, and a Wayland session whose
// Xwayland publishes it); on Wayland without it, the density SDL reports for the first
// output, the one a new window opens on. SDL gives it in the pixels a window draws in: the
// compositor scales those by the output's scale factor itself. 96 where neither is sensible.

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The name of the display the driver connects to, as the user would set it.
[[nodiscard]] std::string display_name(std::string_view driver);

// Whether SDL_VIDEODRIVER asks for Wayland first.
[[nodiscard]] bool wayland_is_requested();

// Before SDL_Init. SDL_VIDEODRIVER may name a driver that shows no window where a user can
// see it (dummy, offscreen): the line for the user if it does.
[[nodiscard]] std::optional<std::string> refuse_drivers_without_windows();

// Before SDL_Init. libwayland writes a line of its own to standard error when it cannot
// find a socket's folder; the cause is known here first. Returns the line for the user when
// Wayland is the only way (no DISPLAY, or SDL_VIDEODRIVER names it); otherwise SDL is told to
// leave Wayland out.
[[nodiscard]] std::optional<std::string> leave_out_unreachable_wayland();

// Before SDL_Init. SDL's X11 driver opens windows on the first screen of its list, screen 0,
// whichever one DISPLAY names; told to leave out RandR, it knows the named screen alone.
// `x_screen` is the screen DISPLAY names.
void keep_to_the_named_screen(int x_screen);

// After SDL_Init (SDL has chosen its driver), before the first window surface.
void choose_window_surface_road(std::string_view driver);

// Whether windows get a surface (on X11 from the screen's pixel format, elsewhere by asking
// once for a hidden window's): nullopt if they do, else the line for the user, naming the
// display and the reason. A window with no surface shows nothing.
[[nodiscard]] std::optional<std::string> missing_window_surface(std::string_view driver);

// After SDL_Init on Wayland, as the rule above says; `xwayland_dpi` is what the session's X
// display publishes, if it has one that does.
[[nodiscard]] int wayland_dpi(std::optional<int> xwayland_dpi);

} // namespace ui

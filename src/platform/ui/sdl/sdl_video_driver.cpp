#include "sdl_video_driver.h"

#include "platform/ui/shortened_text.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace ui {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string requested_driver() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint ? hint : "";
}

// libwayland finds a socket named relatively in XDG_RUNTIME_DIR, which must be absolute, and
// says so on standard error when it is not; a socket that is not there means no compositor.
std::optional<std::string> why_wayland_is_unreachable() {
    if (!variable("WAYLAND_SOCKET").empty())
        return std::nullopt;
    std::string path = variable("WAYLAND_DISPLAY");
    if (path.empty())
        path = "wayland-0";
    if (!path.starts_with('/')) {
        const std::string folder = variable("XDG_RUNTIME_DIR");
        if (folder.empty())
            return "XDG_RUNTIME_DIR is not set";
        if (!folder.starts_with('/'))
            return "XDG_RUNTIME_DIR is not an absolute path";
        path = folder + "/" + path;
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return "no compositor's socket at " + shortened(path);
    return std::nullopt;
}

struct WindowDestroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

bool is_shown_by_a_desktop(std::string_view driver) {
    std::string lower(driver);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "x11" || lower == "wayland";
}

} // namespace

std::string display_name(std::string_view driver) {
    if (driver == "wayland") {
        const std::string name = variable("WAYLAND_DISPLAY");
        return name.empty() ? "wayland-0 (WAYLAND_DISPLAY is not set)" : shortened(name);
    }
    return shortened(variable("DISPLAY"));
}

bool wayland_is_requested() {
    return requested_driver().starts_with("wayland");
}

std::optional<std::string> refuse_drivers_without_windows() {
    // SDL takes a list, separated by commas, and tries each in turn.
    const std::string requested = requested_driver();
    for (std::size_t start = 0; start <= requested.size();) {
        std::size_t end = std::min(requested.find(',', start), requested.size());
        const std::string_view driver = std::string_view(requested).substr(start, end - start);
        if (!driver.empty() && !is_shown_by_a_desktop(driver))
            return "cannot open a display: SDL_VIDEODRIVER names \"" + shortened(driver) +
                   "\", which shows no window on a desktop; x11 and wayland do";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> leave_out_unreachable_wayland() {
    const std::string requested = requested_driver();
    const bool wayland_asked = wayland_is_requested();
    if (variable("WAYLAND_DISPLAY").empty() && !wayland_asked)
        return std::nullopt;
    const std::optional<std::string> cause = why_wayland_is_unreachable();
    if (!cause)
        return std::nullopt;
    if (wayland_asked || variable("DISPLAY").empty())
        return "cannot open Wayland display " + display_name("wayland") + ": " + *cause;
    if (requested.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return std::nullopt;
}

void keep_to_the_named_screen(int x_screen) {
    // RandR tells SDL where the monitors of a screen are; a display on another screen than
    // the first is rare enough to do without that.
    if (x_screen != 0)
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, "0", SDL_HINT_OVERRIDE);
}

void choose_window_surface_road(std::string_view driver) {
    // X11: present through X shared memory, not a software GL renderer, which costs four
    // times the start-up and ten times the memory. SDL reads the hint at the first window
    // surface. Wayland has no such road: with the hint SDL gives no surface at all.
    // The user's SDL_FRAMEBUFFER_ACCELERATION would otherwise win over a hint of normal
    // priority, and a GL road gives no window on a server without GL.
    if (driver == "x11")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
}

std::optional<std::string> missing_window_surface(std::string_view driver) {
    const std::string where =
        (driver == "x11" ? "X11 display " : "Wayland display ") + display_name(driver) + ": ";
    if (driver == "x11") {
        // SDL's X11 surfaces take the screen's pixel format: it knows none of a palette's or
        // of 10 bits a channel, and then gives no surface. Known without a window, which
        // would cost every start-up a round trip or two.
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.format != SDL_PIXELFORMAT_UNKNOWN &&
            !SDL_ISPIXELFORMAT_INDEXED(mode.format))
            return std::nullopt;
        return "cannot show a window on " + where +
               "SDL gives no window surface in the screen's pixel format";
    }
    const std::unique_ptr<SDL_Window, WindowDestroyer> window(
        SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
    if (!window)
        return "cannot make a window on " + where + SDL_GetError();
    SDL_ClearError();
    if (SDL_GetWindowSurface(window.get()))
        return std::nullopt;
    std::string line = "cannot show a window on " + where + "SDL gives no window surface";
    if (const std::string reason = SDL_GetError(); !reason.empty())
        line += " (" + reason + ")";
    return line;
}

int wayland_dpi(std::optional<int> xwayland_dpi) {
    if (xwayland_dpi)
        return *xwayland_dpi;
    float diagonal = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal >= 24 && diagonal <= 960)
        return int(std::lround(diagonal));
    return 96;
}

} // namespace ui

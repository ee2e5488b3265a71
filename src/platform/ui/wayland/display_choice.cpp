/*
 * Chooses X11 for a missing or empty WAYLAND_DISPLAY or an override, else Wayland, looking
 * variables up through the function it is given.
 */
#include "display_choice.h"

#include <cstdlib>

namespace ui {

DisplayChoice choose_display(const Environment& environment) {
    const auto is = [&](std::string_view name, std::string_view value) {
        // An unset variable matches nothing.
        const std::optional<std::string> set = environment(name);
        return set && *set == value;
    };
    const std::optional<std::string> wayland = environment("WAYLAND_DISPLAY");
    if (!wayland || wayland->empty())
        return DisplayChoice::X11;
    if (is("SDL_VIDEODRIVER", "x11") || is("TRANSPARENT_BITMAP_DISPLAY", "x11"))
        return DisplayChoice::X11;
    return DisplayChoice::Wayland;
}

std::optional<std::string> process_environment(std::string_view name) {
    // A string_view need not end in a null, which getenv needs, so the name is copied.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

} // namespace ui

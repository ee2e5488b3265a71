#pragma once

// Which display the program speaks to, from its environment: Wayland, natively, wherever
// WAYLAND_DISPLAY is set, unless SDL_VIDEODRIVER=x11 or TRANSPARENT_BITMAP_DISPLAY=x11 asks
// for X11; X11 otherwise. Wayland chosen here is still left for X11 when no compositor answers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

enum class DisplayChoice : std::uint8_t { Wayland, X11 };

using Environment = std::function<std::optional<std::string>(std::string_view)>;

[[nodiscard]] DisplayChoice choose_display(const Environment&);
// The process's own environment.
[[nodiscard]] std::optional<std::string> process_environment(std::string_view name);

} // namespace ui

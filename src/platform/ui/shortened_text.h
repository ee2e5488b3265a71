#pragma once

// Values from the environment in a line for the user (a display's name, a driver's), cut
// short: a line that echoed a value of 100 kB whole would hide its reason.

#include <string>
#include <string_view>

namespace ui {

// The first 64 bytes of `value` (never half a UTF-8 sequence), and "..." if there were more.
[[nodiscard]] std::string shortened(std::string_view value);

// `line` cut to at most `most` bytes (at least 3) in the same way, for a line whose parts come
// from outside (a library's error text, say).
[[nodiscard]] std::string bounded_line(std::string_view line, std::size_t most = 400);

} // namespace ui

#pragma once

// What the program answers on its command line before it opens any window: --help and
// --version print their text and end it; every other argument is ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The text for the first --help or --version among `arguments` (those after the program's
// name), or nullopt when the program starts as usual.
[[nodiscard]] std::optional<std::string>
command_line_reply(const std::vector<std::string_view>& arguments);

} // namespace app

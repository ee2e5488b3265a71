/*
 * Scans the arguments in order for an exact option and returns the reply as text, leaving printing
 * and exiting to the caller.
 */
#include "command_line.h"

#include <algorithm>

namespace app {
namespace {

constexpr std::string_view help_text =
    "Usage: transparent-bitmap [--help] [--version]\n"
    "\n"
    "Shows, one click at a time, how a picture with a uniform background colour is drawn\n"
    "transparently over another picture: a monochrome mask is made from the background\n"
    "colour, the mask cuts a black hole into the other picture with AND, the picture's own\n"
    "background is blackened, and the picture is poured into the hole with OR.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Any other argument is ignored.\n";

} // namespace

std::optional<std::string> command_line_reply(const std::vector<std::string_view>& arguments) {
    // The earliest match wins, so "--version --help" yields the version; "--help=all" equals
    // neither spelling and is passed over.
    auto first = std::find_if(arguments.begin(), arguments.end(), [](std::string_view argument) {
        return argument == "--help" || argument == "--version";
    });
    if (first == arguments.end())
        return std::nullopt;
    if (*first == "--help")
        return std::string(help_text);
    // Only --version gets this far: another option accepted by the search above needs its own
    // branch before this line.
    return std::string("transparent-bitmap ") + TB_VERSION + "\n";
}

} // namespace app

#include "private_font_cache.h"

#include <fstream>
#include <stdexcept>

namespace e2e {

std::map<std::string, std::optional<std::string>> private_font_cache(const std::string& folder) {
    const std::string file = folder + "/fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n"
                           "<fontconfig>\n"
                           "  <dir>/usr/share/fonts</dir>\n"
                           "  <dir>/usr/local/share/fonts</dir>\n"
                           "  <cachedir>"
                        << folder << "/fontconfig</cachedir>\n"
                        << "</fontconfig>\n";
    if (!std::ifstream(file))
        throw std::runtime_error("cannot write " + file);
    return {{"FONTCONFIG_FILE", file}, {"XDG_CACHE_HOME", folder}};
}

} // namespace e2e

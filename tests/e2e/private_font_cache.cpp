/*
 * Writes small fontconfig files that keep a program's font cache inside a test's folder. One
 * function lists the system's font folders and returns the environment that selects the file; the
 * other lists just the folders it is given and returns the file's path. Both write
 * `folder`/fonts.conf, so a second call on the same folder replaces the first configuration.
 */
#include "private_font_cache.h"

#include <filesystem>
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
    // The unnamed stream above is closed at the end of its statement, so the file is complete
    // before it is opened again here.
    if (!std::ifstream(file))
        throw std::runtime_error("cannot write " + file);
    return {{"FONTCONFIG_FILE", file}, {"XDG_CACHE_HOME", folder}};
}

std::string write_font_configuration(const std::string& folder,
                                     const std::vector<std::string>& fonts) {
    // This also makes `folder` itself if needed, which the stream below cannot do.
    std::filesystem::create_directories(folder + "/cache");
    const std::string path = folder + "/fonts.conf";
    std::ofstream file(path);
    file << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const std::string& font_folder : fonts)
        file << "<dir>" << font_folder << "</dir>\n";
    file << "<cachedir>" << folder << "/cache</cachedir>\n"
         << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
    return path;
}

} // namespace e2e

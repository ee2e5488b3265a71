/*
 * Writes a fontconfig file and makes its cache folder, both under the caller's folder, and returns
 * the path that tests pass on in FONTCONFIG_FILE.
 */
#include "font_configuration.h"

#include <filesystem>
#include <fstream>

namespace e2e {

std::string write_font_configuration(const std::string& folder,
                                     const std::vector<std::string>& fonts) {
    std::filesystem::create_directories(folder + "/cache");
    const std::string path = folder + "/fonts.conf";
    std::ofstream file(path);
    file << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const std::string& font_folder : fonts)
        file << "<dir>" << font_folder << "</dir>\n";
    // With ignore_missing, a machine without the system's rules folder is no error.
    file << "<cachedir>" << folder << "/cache</cachedir>\n"
         << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
    return path;
}

} // namespace e2e

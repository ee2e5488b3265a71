/*
 * Builds a face finder from a fixed list of font files instead of a system font database.
 * make_table_finder checks which files are readable under the folder and turns those rows into
 * InstalledFace entries, on which the shared nearest-face choice then works. The order of the rows
 * matters, as an earlier face wins a tie: a plain request for any family gets Liberation Sans
 * Regular if its file is there.
 */
#include "table_finder.h"

#include <array>
#include <unistd.h>

namespace gdi {
namespace {

// The faces of fonts-liberation2 and fonts-dejavu-core. DejaVu's obliques are in another
// package: an italic request for DejaVu gets the upright face of its weight, as fontconfig
// gives where that package is not installed.
constexpr std::array<TableEntry, 18> table = {{
    {"Liberation Sans", false, false, "liberation2/LiberationSans-Regular.ttf"},
    {"Liberation Sans", true, false, "liberation2/LiberationSans-Bold.ttf"},
    {"Liberation Sans", false, true, "liberation2/LiberationSans-Italic.ttf"},
    {"Liberation Sans", true, true, "liberation2/LiberationSans-BoldItalic.ttf"},
    {"Liberation Serif", false, false, "liberation2/LiberationSerif-Regular.ttf"},
    {"Liberation Serif", true, false, "liberation2/LiberationSerif-Bold.ttf"},
    {"Liberation Serif", false, true, "liberation2/LiberationSerif-Italic.ttf"},
    {"Liberation Serif", true, true, "liberation2/LiberationSerif-BoldItalic.ttf"},
    {"Liberation Mono", false, false, "liberation2/LiberationMono-Regular.ttf"},
    {"Liberation Mono", true, false, "liberation2/LiberationMono-Bold.ttf"},
    {"Liberation Mono", false, true, "liberation2/LiberationMono-Italic.ttf"},
    {"Liberation Mono", true, true, "liberation2/LiberationMono-BoldItalic.ttf"},
    {"DejaVu Sans", false, false, "dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", true, false, "dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVu Sans Mono", false, false, "dejavu/DejaVuSansMono.ttf"},
    {"DejaVu Sans Mono", true, false, "dejavu/DejaVuSansMono-Bold.ttf"},
    {"DejaVu Serif", false, false, "dejavu/DejaVuSerif.ttf"},
    {"DejaVu Serif", true, false, "dejavu/DejaVuSerif-Bold.ttf"},
}};

} // namespace

std::span<const TableEntry> table_entries() {
    // The table has static storage, so the span stays valid for the program's life.
    return table;
}

std::unique_ptr<InstalledFaceFinder> make_table_finder(const std::string& folder) {
    std::vector<InstalledFace> faces;
    // Keeps the table's order in `faces`. If no file is readable the finder is still made, and its
    // searches return nullopt.
    for (const TableEntry& entry : table) {
        std::string path = folder + "/" + std::string(entry.file);
        // Checked once, while the finder is built; a file that appears later is not noticed.
        if (access(path.c_str(), R_OK) != 0)
            continue;
        // The values follow the order in which InstalledFace declares its members: path, index,
        // families, weight, slant, width. The weights and slants use the font_scale values that
        // distance compares with, so a bold italic DejaVu Sans request scores {100, 120, 0} for
        // the regular file and {100, 0, 0} for the bold one, which wins.
        faces.push_back({std::move(path),
                         0,
                         {std::string(entry.family)},
                         entry.bold ? font_scale::bold : font_scale::regular,
                         entry.italic ? font_scale::italic : font_scale::roman,
                         font_scale::normal_width});
    }
    return std::make_unique<InstalledFaceFinder>(std::move(faces));
}

} // namespace gdi

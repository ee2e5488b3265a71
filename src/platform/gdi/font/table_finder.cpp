#include "table_finder.h"

#include "match.h"

#include <array>
#include <unistd.h>

namespace gdi {
namespace {

using TableFace = TableFinder::Entry;

// The faces of fonts-liberation2 and fonts-dejavu-core. DejaVu's obliques are in another
// package: an italic request for DejaVu gets the upright face of its weight, as fontconfig
// gives where that package is not installed.
constexpr std::array<TableFace, 18> table = {{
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

// How far a face is from a style: a wrong slant outweighs a wrong weight.
int distance(const TableFace& face, FontStyle style) {
    return (face.italic != style.italic ? 2 : 0) + (face.bold != style.bold ? 1 : 0);
}

} // namespace

TableFinder::TableFinder(std::string folder) : m_folder(std::move(folder)) {}

std::optional<FontFile> TableFinder::find_family(std::string_view family, FontStyle style) {
    return find_nearest(family, style);
}

std::optional<FontFile> TableFinder::find_any(FontStyle style) {
    return find_nearest(std::nullopt, style);
}

std::optional<FontFile> TableFinder::find_nearest(std::optional<std::string_view> family,
                                                  FontStyle style) const {
    const TableFace* nearest = nullptr;
    std::string nearest_path;
    for (const TableFace& face : table) {
        if (family && !same_family(face.family, *family))
            continue;
        if (nearest && distance(face, style) >= distance(*nearest, style))
            continue;
        std::string path = m_folder + "/" + std::string(face.file);
        if (access(path.c_str(), R_OK) != 0)
            continue;
        nearest = &face;
        nearest_path = std::move(path);
    }
    if (!nearest)
        return std::nullopt;
    return FontFile{std::move(nearest_path), 0, std::string(nearest->family)};
}

std::span<const TableFinder::Entry> TableFinder::entries() {
    return table;
}

} // namespace gdi

/*
 * Picks one face out of a list by a linear scan that keeps the nearest so far. family_name filters
 * by family, distance scores the style, and only the winner's path and family name are copied into
 * a FontFile.
 */
#include "installed_face.h"

#include "match.h"

#include <cstdlib>
#include <tuple>

namespace gdi {
namespace {

using Distance = std::tuple<int, int, int>;

// Tuples compare left to right, so slant outweighs any weight difference: for a bold roman
// request, regular roman scores {0, 120, 0} and beats bold italic at {100, 0, 0}.
Distance distance(const InstalledFace& face, FontStyle style) {
    const int slant = style.italic ? font_scale::italic : font_scale::roman;
    const int weight = style.bold ? font_scale::bold : font_scale::regular;
    return {std::abs(face.slant - slant), std::abs(face.weight - weight),
            std::abs(face.width - font_scale::normal_width)};
}

// The name of the face's family that the request names; its main one for any family.
const std::string* family_name(const InstalledFace& face, std::optional<std::string_view> family) {
    if (face.families.empty())
        return nullptr;
    if (!family)
        return &face.families.front();
    for (const std::string& name : face.families) {
        if (same_family(name, *family))
            return &name;
    }
    return nullptr;
}

} // namespace

std::optional<FontFile> nearest_face(std::span<const InstalledFace> faces,
                                     std::optional<std::string_view> family, FontStyle style) {
    const InstalledFace* nearest = nullptr;
    const std::string* nearest_family = nullptr;
    // Starts as zeros, a perfect score, so the loop tests `nearest` before trusting it.
    Distance nearest_distance;
    for (const InstalledFace& face : faces) {
        const std::string* name = family_name(face, family);
        if (!name)
            continue;
        const Distance d = distance(face, style);
        // `>=` rather than `>` lets the earlier face keep a tie.
        if (nearest && d >= nearest_distance)
            continue;
        nearest = &face;
        nearest_family = name;
        nearest_distance = d;
    }
    if (!nearest)
        return std::nullopt;
    return FontFile{nearest->path, nearest->index, *nearest_family};
}

} // namespace gdi

/*
 * Reads the fonts fontconfig lists into plain InstalledFace records and hands them to a finder
 * that needs no fontconfig object afterwards. Running out of memory ends in nullptr with a
 * message, not an exception.
 */
#include "fontconfig_finder.h"

#include "fontconfig_configuration.h"
#include "installed_fonts.h"

#include <new>
#include <vector>

namespace gdi {
namespace {

// Any result but a match, such as a missing property or one of another type, gives the fallback.
int integer_of(const FcPattern* font, const char* object, int otherwise) {
    int value = otherwise;
    return FcPatternGetInteger(font, object, 0, &value) == FcResultMatch ? value : otherwise;
}

// The face as the finders know it; nullopt for one without a file or a family.
std::optional<InstalledFace> installed_face(const FcPattern* font) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !path)
        return std::nullopt;
    InstalledFace face;
    // The string belongs to the pattern, so it is copied before the font set is released.
    face.path = reinterpret_cast<const char*>(path);
    face.index = integer_of(font, FC_INDEX, 0);
    FcChar8* name = nullptr;
    // A font can carry several family names, for example in different languages; asking for the
    // next index ends the loop once there are no more.
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch && name; ++n)
        face.families.emplace_back(reinterpret_cast<const char*>(name));
    if (face.families.empty())
        return std::nullopt;
    face.weight = integer_of(font, FC_WEIGHT, font_scale::regular);
    face.slant = integer_of(font, FC_SLANT, font_scale::roman);
    face.width = integer_of(font, FC_WIDTH, font_scale::normal_width);
    return face;
}

} // namespace

std::unique_ptr<InstalledFaceFinder> load_fontconfig_finder(std::string& error) {
    try {
        const FcConfigHandle config = load_font_configuration();
        if (!config) {
            error = "not enough memory for fontconfig's configuration";
            return nullptr;
        }
        std::vector<InstalledFace> faces;
        for (const FcFontSetHandle& set : read_installed_fonts(config.get())) {
            for (int i = 0; i < set->nfont; ++i) {
                // A font without a file or a family is skipped, and the rest still load.
                if (auto face = installed_face(set->fonts[i]))
                    faces.push_back(std::move(*face));
            }
        }
        return std::make_unique<InstalledFaceFinder>(std::move(faces));
    } catch (const std::bad_alloc&) {
        error = "not enough memory for the installed fonts";
        return nullptr;
    }
}

} // namespace gdi

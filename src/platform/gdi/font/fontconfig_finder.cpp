#include "fontconfig_finder.h"

#include "fontconfig_configuration.h"
#include "installed_fonts.h"
#include "match.h"

#include <new>
#include <vector>

namespace gdi {

struct FontconfigFinder::Fonts {
    FcConfigHandle config;
    std::vector<FcFontSetHandle> sets;
    std::vector<FcFontSet*> set_pointers; // as FcFontSetMatch takes them
};

namespace {

FcPatternHandle style_pattern(FontStyle style) {
    FcPatternHandle pattern(FcPatternCreate());
    if (!pattern ||
        !FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                             style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) ||
        !FcPatternAddInteger(pattern.get(), FC_SLANT,
                             style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN))
        return nullptr;
    return pattern;
}

// The face's file, if `family` is one of its family names or no family is asked for.
std::optional<FontFile> file_of(const FcPattern* face, std::optional<std::string_view> family) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(face, FC_FILE, 0, &path) != FcResultMatch || !path)
        return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(face, FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(face, FC_FAMILY, n, &name) == FcResultMatch && name; ++n) {
        const std::string_view found(reinterpret_cast<const char*>(name));
        if (!family || same_family(found, *family))
            return FontFile{reinterpret_cast<const char*>(path), index, std::string(found)};
    }
    return std::nullopt;
}

std::optional<FontFile> best_match(FontconfigFinder::Fonts& fonts, FcPatternHandle pattern,
                                   std::optional<std::string_view> family) {
    if (!pattern || fonts.set_pointers.empty())
        return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FcPatternHandle match(FcFontSetMatch(fonts.config.get(), fonts.set_pointers.data(),
                                               int(fonts.set_pointers.size()), pattern.get(),
                                               &result));
    if (!match)
        return std::nullopt;
    return file_of(match.get(), family);
}

} // namespace

std::unique_ptr<FontconfigFinder> FontconfigFinder::load(std::string& error) {
    try {
        auto fonts = std::make_unique<Fonts>();
        fonts->config = load_font_configuration();
        if (!fonts->config) {
            error = "not enough memory for fontconfig's configuration";
            return nullptr;
        }
        fonts->sets = read_installed_fonts(fonts->config.get());
        for (const FcFontSetHandle& set : fonts->sets)
            fonts->set_pointers.push_back(set.get());
        return std::make_unique<FontconfigFinder>(std::move(fonts));
    } catch (const std::bad_alloc&) {
        error = "not enough memory for fontconfig's fonts";
        return nullptr;
    }
}

FontconfigFinder::FontconfigFinder(std::unique_ptr<Fonts> fonts) : m_fonts(std::move(fonts)) {}

FontconfigFinder::~FontconfigFinder() = default;

std::size_t FontconfigFinder::face_count() const {
    std::size_t count = 0;
    for (const FcFontSetHandle& set : m_fonts->sets)
        count += std::size_t(set->nfont);
    return count;
}

std::optional<FontFile> FontconfigFinder::find_family(std::string_view family, FontStyle style) {
    FcPatternHandle pattern = style_pattern(style);
    const std::string name(family);
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY,
                                        reinterpret_cast<const FcChar8*>(name.c_str())))
        return std::nullopt;
    return best_match(*m_fonts, std::move(pattern), family);
}

std::optional<FontFile> FontconfigFinder::find_any(FontStyle style) {
    return best_match(*m_fonts, style_pattern(style), std::nullopt);
}

} // namespace gdi

#include "match.h"

#include <array>
#include <memory>
#include <utility>

namespace gdi {
namespace {

// Families with the same advance widths and vertical metrics as the platform's core fonts,
// so layouts measured against those fonts still fit.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> stand_ins = {{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool same_family(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        while (i < a.size() && a[i] == ' ')
            ++i;
        while (j < b.size() && b[j] == ' ')
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (folded(a[i++]) != folded(b[j++]))
            return false;
    }
}

std::optional<std::string_view> stand_in_for(std::string_view family) {
    for (auto [original, stand_in] : stand_ins) {
        if (same_family(family, original))
            return stand_in;
    }
    return std::nullopt;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

Pattern best_match(FcConfig* config, std::string_view family, const FontRequest& style) {
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    std::string name(family);
    auto added = FcPatternAddString(pattern.get(), FC_FAMILY,
                                    reinterpret_cast<const FcChar8*>(name.c_str())) &&
                 FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                                     style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) &&
                 FcPatternAddInteger(pattern.get(), FC_SLANT,
                                     style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (!added || !FcConfigSubstitute(config, pattern.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(config, pattern.get(), &result));
}

// The match as a file, if one of its family names is acceptable for `requested`: when
// `asked` is the fallback, the fallback too; otherwise only the family itself or its stand-in,
// since an answer in the fallback family may be fontconfig's nearest guess for a family it
// does not know, given before the stand-in was even asked for.
std::optional<FontFile> accepted_file(const FcPattern* pattern, std::string_view requested,
                                      std::string_view asked) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &path) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        std::string_view name(reinterpret_cast<const char*>(family));
        const bool fallback = same_family(name, fallback_family) && !same_family(requested, name);
        if (is_acceptable_family(requested, name) && (!fallback || asked == fallback_family))
            return FontFile{reinterpret_cast<const char*>(path), index, std::string(name)};
    }
    return std::nullopt;
}

} // namespace

bool is_acceptable_family(std::string_view requested, std::string_view offered) {
    if (same_family(requested, offered) || same_family(offered, fallback_family))
        return true;
    auto stand_in = stand_in_for(requested);
    return stand_in && same_family(offered, *stand_in);
}

std::optional<FontFile> find_font_file(FcConfig* config, const FontRequest& request) {
    // fontconfig's own substitutes can win over a stand-in (Nimbus Sans for Helvetica), so the
    // stand-in and the fallback are asked for by name when the family itself is not found.
    std::optional<std::string_view> candidates[] = {request.family, stand_in_for(request.family),
                                                    fallback_family};
    for (auto family : candidates) {
        if (!family)
            continue;
        Pattern match = best_match(config, *family, request);
        if (!match)
            continue;
        if (auto file = accepted_file(match.get(), request.family, *family))
            return file;
    }
    return std::nullopt;
}

} // namespace gdi

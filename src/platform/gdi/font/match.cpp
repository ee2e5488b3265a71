/*
 * Turns a font request into a file by asking the finder for one family after another and stopping
 * at the first hit. The style goes along unchanged with each question, so a family that is present
 * wins even if its style fits poorly. Names are compared through same_family, here and in the
 * finder's own face list.
 */
#include "match.h"

#include <utility>

namespace gdi {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> stand_ins = {{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

// Folds ASCII letters only; other bytes, UTF-8 ones included, must match exactly.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

bool same_family(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        while (i < a.size() && a[i] == ' ')
            ++i;
        while (j < b.size() && b[j] == ' ')
            ++j;
        // Blanks are skipped before this test, so trailing ones do not count: "DejaVu Sans "
        // equals "dejavusans", while "Arial" and "Arial Black" differ because only one has ended.
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (folded(a[i++]) != folded(b[j++]))
            return false;
    }
}

std::optional<std::string_view> stand_in_for(std::string_view family) {
    // The pair is a copy, but its views point at string literals, so the returned one stays valid.
    for (auto [original, stand_in] : stand_ins) {
        if (same_family(family, original))
            return stand_in;
    }
    return std::nullopt;
}

std::optional<FontFile> find_font_file(FontFinder& finder, const FontRequest& request) {
    if (!request.family.empty()) {
        if (auto file = finder.find_family(request.family, request.style))
            return file;
    }
    if (auto stand_in = stand_in_for(request.family)) {
        if (auto file = finder.find_family(*stand_in, request.style))
            return file;
    }
    for (std::string_view fallback : fallback_families) {
        if (auto file = finder.find_family(fallback, request.style))
            return file;
    }
    return finder.find_any(request.style);
}

} // namespace gdi

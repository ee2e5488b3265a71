#pragma once

// Which installed face serves a request, like a desktop's font mapper: a request never fails
// for want of its family. It gets, in this order, the family itself, the metric-compatible
// family that stands in for one of the platform's core fonts, the fallback families and at
// last whatever face is installed nearest to its style; only a machine with no font at all
// leaves it without one.

#include "finder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gdi {

// The families every request falls back to, in this order, when neither it nor its stand-in
// is installed: the program's package depends on both.
constexpr std::array<std::string_view, 2> fallback_families = {"DejaVu Sans", "Liberation Sans"};

struct FontRequest {
    std::string family;
    FontStyle style;
};

// The face for the request; nullopt only when the finder knows of no face at all.
[[nodiscard]] std::optional<FontFile> find_font_file(FontFinder&, const FontRequest&);

// Whether two family names are the same, ignoring case and blanks, as fontconfig compares them.
[[nodiscard]] bool same_family(std::string_view, std::string_view);

// The family with the same advance widths and vertical metrics as `family`, one of the
// platform's core fonts, so that layouts measured against it still fit; nullopt for others.
[[nodiscard]] std::optional<std::string_view> stand_in_for(std::string_view family);

} // namespace gdi

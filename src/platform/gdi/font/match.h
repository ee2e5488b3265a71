#pragma once

// Finding the installed font file for a requested family and style through fontconfig.
//
// fontconfig always answers with some font, so its answer is checked: it must be the requested
// family, one of the metric-compatible families that stand in for the platform's fonts, or the
// fallback family. Anything else means the font is not installed.

#include <fontconfig/fontconfig.h>
#include <optional>
#include <string>
#include <string_view>

namespace gdi {

// The family every request falls back to when neither it nor a stand-in is installed.
constexpr std::string_view fallback_family = "DejaVu Sans";

struct FontRequest {
    std::string family;
    bool bold = false;
    bool italic = false;
};

struct FontFile {
    std::string path;
    int index = 0; // the face within a collection file
    std::string family;
};

// The file for the request, its fallback in the same style, or nullopt if neither is
// installed.
[[nodiscard]] std::optional<FontFile> find_font_file(FcConfig*, const FontRequest&);

// Whether `offered` is an acceptable answer to a request for `requested`: the same family
// (ignoring case and blanks, as fontconfig compares them), a metric-compatible stand-in, or
// the fallback family.
[[nodiscard]] bool is_acceptable_family(std::string_view requested, std::string_view offered);

} // namespace gdi

#pragma once

// The seam between the font engine and the system's lookup of installed fonts: where the file
// of a family in a style is. Desktops ask fontconfig (fontconfig_finder.h); a build without
// it uses a fixed table of the files packed with the program (table_finder.h). What a request
// falls back to when its family is missing is decided above the seam (match.h), the same for
// every finder.

#include "font_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gdi {

class FontFinder {
public:
    virtual ~FontFinder() = default;

    // The installed face of exactly this family (compared as same_family compares) that is
    // nearest to the style: the slant first, then the weight, as fontconfig ranks them.
    // nullopt when no face of the family is installed.
    [[nodiscard]] virtual std::optional<FontFile> find_family(std::string_view family,
                                                              FontStyle) = 0;

    // The installed face nearest to the style whatever its family: the last resort of a
    // request whose family and fallbacks are all missing. nullopt when none is installed.
    [[nodiscard]] virtual std::optional<FontFile> find_any(FontStyle) = 0;
};

// The finder this build uses; nullptr, with the reason in `error`, when it cannot start.
[[nodiscard]] std::unique_ptr<FontFinder> make_system_font_finder(std::string& error);

} // namespace gdi

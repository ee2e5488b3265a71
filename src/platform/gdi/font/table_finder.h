#pragma once

// Finding faces in a fixed table from family and style to font files, for a build without
// fontconfig (a browser's): the Liberation and DejaVu files of Debian's fonts-liberation2 and
// fonts-dejavu-core, found under one folder in the layout those packages install them in
// (liberation2/, dejavu/), so that a site can pack the same files and get the desktop's
// metrics and pixels. A file the folder lacks is skipped, as an uninstalled face would be.

#include "finder.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gdi {

class TableFinder final : public FontFinder {
public:
    // `folder`: where liberation2/ and dejavu/ are.
    explicit TableFinder(std::string folder);

    [[nodiscard]] std::optional<FontFile> find_family(std::string_view family, FontStyle) override;
    [[nodiscard]] std::optional<FontFile> find_any(FontStyle) override;

    struct Entry {
        std::string_view family;
        bool bold;
        bool italic;
        std::string_view file; // relative to the folder: what a site packs
    };
    [[nodiscard]] static std::span<const Entry> entries();

private:
    // The face of the family nearest to the style; of any family for none.
    [[nodiscard]] std::optional<FontFile> find_nearest(std::optional<std::string_view> family,
                                                       FontStyle) const;

    std::string m_folder;
};

} // namespace gdi

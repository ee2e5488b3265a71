#pragma once

// Finding faces in a fixed table from family and style to font files, for a build without
// fontconfig (a browser's): the Liberation and DejaVu files of Debian's fonts-liberation2 and
// fonts-dejavu-core, found under one folder in the layout those packages install them in
// (liberation2/, dejavu/), so that a site can pack the same files and get the desktop's
// metrics and pixels. A file the folder lacks is left out, as an uninstalled face would be.

#include "installed_face.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace gdi {

struct TableEntry {
    std::string_view family;
    bool bold;
    bool italic;
    std::string_view file; // relative to the folder: what a site packs
};

[[nodiscard]] std::span<const TableEntry> table_entries();

// The table's faces whose files are under `folder`.
[[nodiscard]] std::unique_ptr<InstalledFaceFinder> make_table_finder(const std::string& folder);

} // namespace gdi

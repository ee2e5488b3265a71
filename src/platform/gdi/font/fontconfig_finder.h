#pragma once

// The faces fontconfig knows: the folders its configuration names, read from the caches
// fc-cache wrote. It never writes a cache: a folder whose cache is missing, stale or cannot be
// read (memory running out, say) is scanned in memory instead, so a program starved of memory
// can find fewer fonts, or none, but can never leave a cache behind that tells every other
// program on the machine that the fonts are gone. fontconfig is done with once the faces are
// read: choosing among them is installed_face.h's.

#include "installed_face.h"

#include <memory>
#include <string>

namespace gdi {

// The scalable faces of FONTCONFIG_FILE's configuration, or fontconfig's own; nullptr, with
// the reason in `error`, when memory runs out.
[[nodiscard]] std::unique_ptr<InstalledFaceFinder> load_fontconfig_finder(std::string& error);

} // namespace gdi

#pragma once

// The scalable faces under a configuration's font folders, read from the caches fc-cache
// wrote and never writing one: a folder whose cache is missing or stale, or cannot be read, is
// scanned in memory. Bitmap faces are left out, as the engine draws scalable ones only.

#include "fontconfig_handles.h"

#include <vector>

namespace gdi {

// One set per folder; empty when none holds a face or memory runs out.
[[nodiscard]] std::vector<FcFontSetHandle> read_installed_fonts(FcConfig*);

} // namespace gdi

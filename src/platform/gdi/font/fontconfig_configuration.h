#pragma once

// fontconfig's configuration as the font engine needs it: where the fonts and their caches
// are, and nothing else.

#include "fontconfig_handles.h"

namespace gdi {

// The main configuration file (FONTCONFIG_FILE, or fonts.conf in fontconfig's folder) without
// the files it includes, or Debian's folders where it cannot be read as a file. The engine
// applies its own stand-ins and fallbacks (match.h) and renders with FreeType's defaults, and
// the dozens of rule files in conf.d are most of the cost of loading a configuration. Its
// fonts are not built: that would write caches (fontconfig_finder.h). nullptr when memory runs
// out.
[[nodiscard]] FcConfigHandle load_font_configuration();

} // namespace gdi

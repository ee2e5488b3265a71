// The system's finder on a desktop: fontconfig's.

#include "fontconfig_finder.h"

namespace gdi {

std::unique_ptr<FontFinder> make_system_font_finder(std::string& error) {
    return load_fontconfig_finder(error);
}

} // namespace gdi

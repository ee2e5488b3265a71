// The system's finder where the build has no fontconfig: the fixed table, its files under the
// folder the build names (TB_FONT_FOLDER).

#include "table_finder.h"

namespace gdi {

std::unique_ptr<FontFinder> make_system_font_finder(std::string&) {
    return std::make_unique<TableFinder>(TB_FONT_FOLDER);
}

} // namespace gdi

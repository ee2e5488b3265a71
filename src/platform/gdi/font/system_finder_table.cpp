// The system's finder where the build has no fontconfig: the fixed table, its files under the
// folder the build names (TB_FONT_FOLDER).

#include "table_finder.h"

#include <new>

namespace gdi {

std::unique_ptr<FontFinder> make_system_font_finder(std::string& error) {
    try {
        return make_table_finder(TB_FONT_FOLDER);
    } catch (const std::bad_alloc&) {
        error = "not enough memory for the table of fonts";
        return nullptr;
    }
}

} // namespace gdi

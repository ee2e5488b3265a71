/*
 * Empties a layout for refilling; add_glyph takes the first pen from `width`.
 */
#include "layout_cache.h"

namespace gdi {

void TextLayout::clear() {
    text.clear();
    glyphs.clear();
    pens.clear();
    width = 0;
    rasterised = false;
    ink = {};
}

} // namespace gdi

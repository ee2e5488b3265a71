#pragma once

// How the font engine has FreeType load its glyphs. Only the engine's own files include this
// header and FreeType's.

#include <freetype/freetype.h>
#include <ft2build.h>

namespace gdi {

// Hinted outlines: hinting rounds advances to whole pixels, as the platform's text does.
// Embedded bitmap strikes are skipped so every size renders antialiased the same way.
constexpr FT_Int32 glyph_load_flags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

// 26.6 fixed point to whole pixels, rounded.
[[nodiscard]] inline int whole_pixels(FT_Pos position) {
    return int((position + 32) >> 6);
}

} // namespace gdi

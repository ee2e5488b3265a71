#pragma once

// What a face's text needs of its glyphs before they are rasterised: the glyph of a character
// and a glyph's advance, each asked of FreeType once. Every measure and draw of a caption maps
// each of its characters, and FreeType's cmap search is slow; a caption is often measured
// before it is drawn, and more than once (its focus rectangle on every paint), and FreeType's
// hinted load is the cost of an advance.

#include <array>
#include <cstdint>
#include <vector>

struct FT_FaceRec_;

namespace gdi {

class GlyphLookup {
public:
    // `face` is sized already and outlives the lookup.
    explicit GlyphLookup(FT_FaceRec_* face);

    // The glyph of a character; a character the face lacks gets the face's U+FFFD or, failing
    // that, '?'.
    [[nodiscard]] std::uint32_t glyph_index(char32_t);
    // The glyph's advance in whole pixels; 0 for one FreeType cannot load.
    [[nodiscard]] int advance(std::uint32_t glyph_index);

private:
    static constexpr char32_t direct_code_points = 0x180; // Latin-1 and Latin Extended-A

    FT_FaceRec_* m_face;
    std::uint32_t m_missing_glyph;
    std::array<std::uint32_t, direct_code_points> m_direct_glyph_indices;
    std::vector<std::int32_t> m_advances; // by glyph index, once measured
};

} // namespace gdi

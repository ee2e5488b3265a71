#include "glyph_lookup.h"

#include "glyph_loading.h"
#include "platform/base/utf8.h"

#include <climits>

namespace gdi {
namespace {

constexpr std::int32_t unmeasured_advance = INT32_MIN;
constexpr std::uint32_t unlooked_glyph_index = UINT32_MAX;

// What a character the face lacks draws as. Glyph 0 is the font's own choice, but in many
// fonts (Liberation among them) it is blank, and a character should not vanish silently.
std::uint32_t missing_glyph(FT_Face face) {
    for (char32_t stand_in : {base::replacement_character, U'?'}) {
        if (std::uint32_t index = FT_Get_Char_Index(face, stand_in))
            return index;
    }
    return 0;
}

} // namespace

GlyphLookup::GlyphLookup(FT_Face face)
    : m_face(face), m_missing_glyph(missing_glyph(face)),
      m_advances(std::size_t(face->num_glyphs), unmeasured_advance) {
    m_direct_glyph_indices.fill(unlooked_glyph_index);
}

std::uint32_t GlyphLookup::glyph_index(char32_t code_point) {
    const bool direct = code_point < direct_code_points;
    if (direct && m_direct_glyph_indices[code_point] != unlooked_glyph_index)
        return m_direct_glyph_indices[code_point];
    std::uint32_t index = FT_Get_Char_Index(m_face, code_point);
    if (index == 0)
        index = m_missing_glyph;
    if (direct)
        m_direct_glyph_indices[code_point] = index;
    return index;
}

int GlyphLookup::advance(std::uint32_t glyph_index) {
    const bool inside = glyph_index < m_advances.size();
    if (inside && m_advances[glyph_index] != unmeasured_advance)
        return m_advances[glyph_index];
    const int advance = FT_Load_Glyph(m_face, glyph_index, glyph_load_flags) == 0
                            ? whole_pixels(m_face->glyph->advance.x)
                            : 0;
    if (inside)
        m_advances[glyph_index] = advance;
    return advance;
}

} // namespace gdi

#pragma once

// The glyphs a face has rasterised, by glyph index: their placement and coverage, kept for
// the face's life so each glyph is rasterised once. Looking a glyph up never allocates.

#include "coverage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// Where a glyph's coverage goes relative to the pen on the baseline, in whole pixels.
struct GlyphPlacement {
    int advance = 0; // how far the pen moves right
    int left = 0;    // from the pen to the coverage's left edge
    int top = 0;     // from the baseline up to the coverage's top edge
};

struct CachedGlyph {
    GlyphPlacement placement;
    int width = 0;
    int height = 0;
    std::size_t offset = 0; // of the first coverage row in the cache's store
};

class GlyphCache {
public:
    explicit GlyphCache(std::size_t glyph_count);

    // nullptr until the glyph is stored; also for an index outside the face.
    [[nodiscard]] const CachedGlyph* find(std::uint32_t glyph_index) const;

    // Copies the coverage in, rows packed. False, with nothing stored, when the cache cannot
    // grow (the glyph cache fault is injected or memory runs out) or the index is outside the
    // face. A stored glyph's coverage is read back with `coverage`, valid until the next store.
    [[nodiscard]] bool store(std::uint32_t glyph_index, const GlyphPlacement&, const Coverage&);
    [[nodiscard]] Coverage coverage(const CachedGlyph&) const;

    [[nodiscard]] std::size_t glyph_count() const { return m_glyphs.size(); }

private:
    static constexpr std::int32_t absent = -1;

    std::vector<std::int32_t> m_slots; // by glyph index: position in m_glyphs, or absent
    std::vector<CachedGlyph> m_glyphs;
    std::vector<std::uint8_t> m_coverage; // every stored glyph's rows, one after another
};

} // namespace gdi

/*
 * Keeps glyph bitmaps in one growing byte store, reached from a glyph index through a slot to a
 * record holding an offset. Offsets survive the store's reallocation, but pointers from find() and
 * coverage() may not survive the next store().
 */
#include "glyph_cache.h"

#include "platform/gdi/fault.h"

#include <algorithm>
#include <new>

namespace gdi {

GlyphCache::GlyphCache(std::size_t glyph_count) : m_slots(glyph_count, absent) {}

const CachedGlyph* GlyphCache::find(std::uint32_t glyph_index) const {
    if (glyph_index >= m_slots.size() || m_slots[glyph_index] == absent)
        return nullptr;
    return &m_glyphs[std::size_t(m_slots[glyph_index])];
}

bool GlyphCache::store(std::uint32_t glyph_index, const GlyphPlacement& placement,
                       const Coverage& coverage) {
    // A glyph already stored is refused as well, so its first coverage stays.
    if (glyph_index >= m_slots.size() || m_slots[glyph_index] != absent)
        return false;
    if (detail::allocation_fails(Resource::GlyphCache))
        return false;

    auto bytes = std::size_t(coverage.width) * std::size_t(coverage.height);
    try {
        // Geometric growth: reserving exactly what each glyph needs would copy the whole
        // store for every new glyph.
        if (m_glyphs.size() == m_glyphs.capacity())
            m_glyphs.reserve(std::max<std::size_t>(64, m_glyphs.size() * 2));
        // With 100 bytes used of 110, a glyph of 50 does not fit, and the store grows to 200, the
        // larger of 200 and 150.
        if (m_coverage.capacity() - m_coverage.size() < bytes)
            m_coverage.reserve(std::max(m_coverage.size() * 2, m_coverage.size() + bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }

    // Nothing below allocates, so a glyph is stored whole or not at all.
    CachedGlyph glyph{placement, coverage.width, coverage.height, m_coverage.size()};
    for (int row = 0; row < coverage.height; ++row) {
        const std::uint8_t* values = coverage.data + row * coverage.pitch;
        m_coverage.insert(m_coverage.end(), values, values + coverage.width);
    }
    // The size before the push is the position the glyph is about to take.
    m_slots[glyph_index] = std::int32_t(m_glyphs.size());
    m_glyphs.push_back(glyph);
    return true;
}

Coverage GlyphCache::coverage(const CachedGlyph& glyph) const {
    // The width is passed twice because packed rows have a pitch equal to their width.
    return {m_coverage.data() + glyph.offset, glyph.width, glyph.width, glyph.height};
}

} // namespace gdi

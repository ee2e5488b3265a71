#pragma once

// A string's glyphs and where each starts, kept for the strings a face measured and drew last:
// a control's caption is measured and drawn on every paint, often clipped to a strip of it,
// and the walk through its characters would cost more than the pixels drawn.

#include "platform/gdi/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

struct TextLayout {
    std::string text;
    std::vector<std::uint32_t> glyphs; // glyph indices
    std::vector<std::int64_t> pens;    // each glyph's origin from the string's
    std::int64_t width = 0;
    bool rasterised = false; // every glyph is in the face's glyph cache
    // Once rasterised: the box of every pixel its glyphs cover, from the string's origin on
    // the baseline; empty for a string that covers none.
    detail::Box ink;

    void clear();
};

class LayoutCache {
public:
    static constexpr std::size_t kept = 16;

    // The layout of the text, laid out by `lay_out(TextLayout&)` (which appends each glyph
    // with add_glyph) if it is not kept, in place of the oldest; nullptr when memory runs out.
    template <typename LayOut>
    [[nodiscard]] TextLayout* find_or_lay_out(std::string_view text, LayOut&& lay_out) {
        for (TextLayout& layout : m_layouts) {
            if (layout.text == text)
                return &layout;
        }
        TextLayout& layout = m_layouts[m_next];
        layout.clear();
        try {
            layout.text.assign(text);
            lay_out(layout);
        } catch (const std::bad_alloc&) {
            layout.clear(); // "" has no glyphs: what the entry then holds is still true
            return nullptr;
        }
        m_next = (m_next + 1) % kept;
        return &layout;
    }

    static void add_glyph(TextLayout& layout, std::uint32_t glyph_index, int advance) {
        layout.glyphs.push_back(glyph_index);
        layout.pens.push_back(layout.width);
        layout.width += advance;
    }

private:
    std::array<TextLayout, kept> m_layouts;
    std::size_t m_next = 0; // the one replaced next, oldest first
};

} // namespace gdi

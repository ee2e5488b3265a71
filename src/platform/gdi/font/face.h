#pragma once

// A font at one pixel size: its metrics, the width of a string and the drawing of a string
// into pixels. Faces are found by face_finder.h and rasterised by FreeType, which does not
// show through this header.
//
// Coordinates are pixels of the target view; a string's cell has its top-left corner at the
// position given and its baseline tmAscent below it. Text is UTF-8, decoded leniently: an
// ill-formed sequence draws as U+FFFD, and a character the face lacks as the face's U+FFFD or,
// failing that, '?'. No kerning is applied. Everything runs on one thread.

#include "glyph_cache.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/pixel_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace gdi {

class FontLibrary;

class FontFace {
    struct FaceDeleter {
        void operator()(FT_FaceRec_*) const;
    };

public:
    using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

    // A face FreeType opened from `path` and sized; face_finder.h makes them.
    FontFace(std::shared_ptr<FontLibrary>, FaceHandle, std::string family, std::string path,
             const TEXTMETRIC&);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] const TEXTMETRIC& metrics() const { return m_metrics; }
    [[nodiscard]] const std::string& family() const { return m_family; } // as installed
    [[nodiscard]] const std::string& path() const { return m_path; }

    // cx: the sum of the advances, in whole pixels; cy: tmHeight. Italic overhang is not
    // counted, as the platform does not count it.
    [[nodiscard]] SIZE extent(std::string_view utf8) const;

    // Draws the text with its cell's top-left corner at (x, y) in pixels of the target,
    // touching only pixels inside clip, which must already lie inside the target. Colour
    // targets get the glyph coverage blended towards `pixel` (0x00RRGGBB); 1-bit targets set
    // pixels at least half covered to `pixel`'s bit (0 or 1). Glyph overhang past the advance
    // is drawn. Returns false, drawing nothing, if the glyph cache could not grow; a later
    // call may succeed. Once a string's glyphs are cached, drawing it does not allocate.
    bool draw(const PixelView& target, const RECT& clip, int x, int y, std::string_view utf8,
              std::uint32_t pixel) const;

    // Glyphs rasterised so far.
    [[nodiscard]] std::size_t cached_glyph_count() const { return m_glyphs.glyph_count(); }

private:
    // How far any glyph's pixels can reach from its origin on the baseline, in whole pixels:
    // the face's bounding box, rounded out by a pixel more than hinting can move an outline.
    struct InkReach {
        int left;  // before the origin
        int right; // after the origin
        int above; // over the baseline
        int below; // under the baseline
    };

    // A string's glyphs and where each starts, kept for the strings measured and drawn last:
    // a control's caption is measured and drawn on every paint, often clipped to a strip of
    // it, and the walk through its characters would cost more than the pixels drawn.
    struct Layout {
        std::string text;
        std::vector<std::uint32_t> glyphs; // glyph indices
        std::vector<std::int64_t> pens;    // each glyph's origin from the string's
        std::int64_t width = 0;
        bool rasterised = false; // every glyph is in the glyph cache
        // Once rasterised: the box of every pixel its glyphs cover, from the string's origin on
        // the baseline; empty for a string that covers none.
        detail::Box ink;
    };
    static constexpr std::size_t kept_layouts = 16;
    // The string's layout, made if need be; nullptr when memory runs out.
    [[nodiscard]] Layout* layout(std::string_view utf8) const;
    [[nodiscard]] bool rasterise(Layout&) const;
    bool draw_unlaid(const PixelView&, const RECT& clip, std::int64_t x, std::int64_t baseline,
                     std::string_view utf8, std::uint32_t pixel) const;
    [[nodiscard]] static InkReach ink_reach(FT_FaceRec_*);

    [[nodiscard]] std::uint32_t glyph_index(char32_t) const;
    [[nodiscard]] int advance(std::uint32_t glyph_index) const;
    [[nodiscard]] bool cache_glyphs(std::string_view utf8) const;
    [[nodiscard]] bool cache_glyph(std::uint32_t glyph_index) const;

    // Destroyed last: the face below is FreeType's, and must go first.
    std::shared_ptr<FontLibrary> m_library;
    FaceHandle m_face;
    std::string m_family;
    std::string m_path;
    TEXTMETRIC m_metrics;
    mutable GlyphCache m_glyphs;
    // Advances measured of glyphs not rasterised yet, by glyph index; unmeasured_advance until
    // then. A caption is often measured before it is drawn, and more than once (its focus
    // rectangle on every paint): FreeType's hinted load is the cost, so it is paid once.
    mutable std::vector<std::int32_t> m_advances;
    // The glyph indices of the first code points, looked up on first use: every measure and
    // draw of a caption maps each of its characters, and FreeType's cmap search is slow.
    static constexpr char32_t direct_code_points = 0x180; // Latin-1 and Latin Extended-A
    mutable std::array<std::uint32_t, direct_code_points> m_direct_glyph_indices;
    std::uint32_t m_missing_glyph;
    InkReach m_ink;
    mutable std::array<Layout, kept_layouts> m_layouts;
    mutable std::size_t m_next_layout = 0; // the one replaced next, oldest first
};

} // namespace gdi

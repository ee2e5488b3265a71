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
#include "glyph_lookup.h"
#include "layout_cache.h"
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

    // The string's layout, made if need be; nullptr when memory runs out.
    [[nodiscard]] TextLayout* layout(std::string_view utf8) const;
    [[nodiscard]] bool rasterise(TextLayout&) const;
    bool draw_unlaid(const PixelView&, const RECT& clip, std::int64_t x, std::int64_t baseline,
                     std::string_view utf8, std::uint32_t pixel) const;
    [[nodiscard]] static InkReach ink_reach(FT_FaceRec_*);

    [[nodiscard]] int advance(std::uint32_t glyph_index) const;
    [[nodiscard]] bool cache_glyphs(std::string_view utf8) const;
    [[nodiscard]] bool cache_glyph(std::uint32_t glyph_index) const;

    // Destroyed last: the face below is FreeType's, and must go first.
    std::shared_ptr<FontLibrary> m_library;
    FaceHandle m_face;
    std::string m_family;
    std::string m_path;
    TEXTMETRIC m_metrics;
    InkReach m_ink;
    // What measuring and drawing learn of the face, kept for its life: the glyphs rasterised,
    // the glyphs and advances looked up, the strings laid out last.
    mutable GlyphCache m_glyphs;
    mutable GlyphLookup m_lookup;
    mutable LayoutCache m_layouts;
};

} // namespace gdi

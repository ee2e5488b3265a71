/*
 * Measures and draws UTF-8 strings with one sized FreeType face, caching glyphs, lookups and
 * layouts as it goes. Measuring and drawing share a string's layout, which holds its glyph
 * indices, pen positions and width. Drawing first rejects text out of the clip's reach, then
 * rasterises whatever glyphs are missing, and only then touches pixels. If no layout can be made,
 * both walk the code points directly.
 */
#include "face.h"

#include "glyph_loading.h"
#include "library.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace gdi {
namespace {

Coverage coverage_of(const FT_Bitmap& bitmap) {
    if (!bitmap.buffer || bitmap.rows == 0 || bitmap.width == 0)
        return {};
    auto pitch = std::ptrdiff_t(bitmap.pitch);
    const std::uint8_t* top_row = bitmap.buffer;
    if (pitch < 0) // rows run bottom-up in memory
        top_row -= pitch * std::ptrdiff_t(bitmap.rows - 1);
    return {top_row, pitch, int(bitmap.width), int(bitmap.rows)};
}

} // namespace

void FontFace::FaceDeleter::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

// The later initialisers read m_face, so it must stay declared before m_ink, m_glyphs and
// m_lookup. The face must already be sized, because ink_reach uses its scale.
FontFace::FontFace(std::shared_ptr<FontLibrary> library, FaceHandle face, std::string family,
                   std::string path, const TEXTMETRIC& metrics)
    : m_library(std::move(library)), m_face(std::move(face)), m_family(std::move(family)),
      m_path(std::move(path)), m_metrics(metrics), m_ink(ink_reach(m_face.get())),
      m_glyphs(std::size_t(m_face->num_glyphs)), m_lookup(m_face.get()) {}

FontFace::InkReach FontFace::ink_reach(FT_Face face) {
    const FT_BBox& box = face->bbox;
    const FT_Size_Metrics& size = face->size->metrics;
    const auto pixels_out = [](FT_Long design, FT_Fixed scale) {
        const FT_Long scaled = FT_MulFix(design, scale); // 26.6
        // Rounds up to whole pixels: 130 is just over two pixels, gives 3, and the margin makes it
        // 5. The cap keeps the result within int.
        return int(std::min<FT_Long>((scaled + 63) / 64, 1 << 20)) + 2;
    };
    // Each edge becomes a distance outwards from the origin. An edge on the far side of the origin
    // counts as 0, so no reach is negative.
    return {pixels_out(-std::min<FT_Long>(box.xMin, 0), size.x_scale),
            pixels_out(std::max<FT_Long>(box.xMax, 0), size.x_scale),
            pixels_out(std::max<FT_Long>(box.yMax, 0), size.y_scale),
            pixels_out(-std::min<FT_Long>(box.yMin, 0), size.y_scale)};
}

FontFace::~FontFace() = default;

SIZE FontFace::extent(std::string_view utf8) const {
    std::int64_t width = 0;
    // The fallback sums the same advances a layout is built from.
    if (const TextLayout* laid = layout(utf8))
        width = laid->width;
    else
        base::for_each_code_point(
            utf8, [&](char32_t code_point) { width += advance(m_lookup.glyph_index(code_point)); });
    return {LONG(std::min<std::int64_t>(width, LONG_MAX)), m_metrics.tmHeight};
}

bool FontFace::draw(const PixelView& target, const RECT& clip, int x, int y, std::string_view utf8,
                    std::uint32_t pixel) const {
    if (detail::Box::from(clip).empty())
        return true;
    // A repaint often clips to a strip beside the text, or across part of it: rows no glyph
    // can reach need no glyph at all, and glyphs are looked at only near the clip.
    const std::int64_t baseline = std::int64_t(y) + m_metrics.tmAscent;
    // With the baseline at 20 and a reach of 15 above it, row 5 is the topmost that can be inked,
    // so a clip whose bottom is 5 gets nothing.
    if (baseline - m_ink.above >= clip.bottom || baseline + m_ink.below <= clip.top)
        return true;
    TextLayout* laid = layout(utf8);
    if (!laid)
        return draw_unlaid(target, clip, x, baseline, utf8, pixel);
    if (!rasterise(*laid))
        return false;
    // A strip beside the glyphs, such as a focus rectangle's edge round a caption, gets none.
    if (x + laid->ink.left >= clip.right || x + laid->ink.right <= clip.left ||
        baseline + laid->ink.top >= clip.bottom || baseline + laid->ink.bottom <= clip.top)
        return true;
    for (std::size_t i = 0; i < laid->glyphs.size(); ++i) {
        const std::int64_t pen = x + laid->pens[i];
        if (pen - m_ink.left >= clip.right) // pens only move right
            break;
        // Skips this glyph only, since a later one may still reach the clip.
        if (pen + m_ink.right <= clip.left)
            continue;
        const CachedGlyph& glyph = *m_glyphs.find(laid->glyphs[i]); // rasterised above
        // placement.top counts upwards from the baseline while rows grow downwards: a top of 12
        // over baseline 20 starts at row 8.
        blit_coverage(target, clip, pen + glyph.placement.left, baseline - glyph.placement.top,
                      m_glyphs.coverage(glyph), pixel);
    }
    return true;
}

// The same walk without a layout, for when none can be made.
bool FontFace::draw_unlaid(const PixelView& target, const RECT& clip, std::int64_t x,
                           std::int64_t baseline, std::string_view utf8,
                           std::uint32_t pixel) const {
    // Every glyph is cached before the first blit, so a shortage halfway through the string cannot
    // leave part of it drawn.
    if (!cache_glyphs(utf8))
        return false;
    std::int64_t pen = x;
    base::for_each_code_point(utf8, [&](char32_t code_point) {
        const CachedGlyph& glyph = *m_glyphs.find(m_lookup.glyph_index(code_point)); // cached above
        blit_coverage(target, clip, pen + glyph.placement.left, baseline - glyph.placement.top,
                      m_glyphs.coverage(glyph), pixel);
        pen += glyph.placement.advance;
    });
    return true;
}

TextLayout* FontFace::layout(std::string_view utf8) const {
    // Only indices and advances are needed here, so measuring a string adds nothing to the glyph
    // cache.
    return m_layouts.find_or_lay_out(utf8, [&](TextLayout& laid) {
        base::for_each_code_point(utf8, [&](char32_t code_point) {
            const std::uint32_t index = m_lookup.glyph_index(code_point);
            LayoutCache::add_glyph(laid, index, advance(index));
        });
    });
}

bool FontFace::rasterise(TextLayout& laid) const {
    // The flag holds only while the glyph cache keeps these glyphs: draw dereferences what find
    // returns without a check.
    if (laid.rasterised)
        return true;
    // Glyphs cached before a failure stay, and the flag stays unset, so a later call goes on with
    // those still missing.
    for (std::uint32_t index : laid.glyphs) {
        if (!m_glyphs.find(index) && !cache_glyph(index))
            return false;
    }
    laid.ink = {};
    bool inked = false;
    for (std::size_t i = 0; i < laid.glyphs.size(); ++i) {
        const CachedGlyph& glyph = *m_glyphs.find(laid.glyphs[i]);
        // Blank glyphs such as a space add no ink, though their advance is already in the pens.
        if (glyph.width <= 0 || glyph.height <= 0)
            continue;
        const std::int64_t left = laid.pens[i] + glyph.placement.left;
        // The ink box is relative to the string's start on the baseline, so one layout serves any
        // drawing position.
        const std::int64_t top = -std::int64_t(glyph.placement.top);
        const auto box = detail::Box::sized(left, top, glyph.width, glyph.height);
        // The first box is taken as it is and later ones are united with it, so the default box
        // never takes part.
        laid.ink = std::exchange(inked, true) ? laid.ink.united(box) : box;
    }
    laid.rasterised = true;
    return true;
}

int FontFace::advance(std::uint32_t glyph_index) const {
    // A cached glyph answers with the same advance that draw_unlaid moves its pen by.
    if (const CachedGlyph* glyph = m_glyphs.find(glyph_index))
        return glyph->placement.advance;
    return m_lookup.advance(glyph_index);
}

bool FontFace::cache_glyphs(std::string_view utf8) const {
    bool cached = true;
    base::for_each_code_point(utf8, [&](char32_t code_point) {
        std::uint32_t index = m_lookup.glyph_index(code_point);
        // The walk runs on to the end of the string after a failure, but no further glyph is tried
        // and the result stays false.
        if (cached && !m_glyphs.find(index))
            cached = cache_glyph(index);
    });
    return cached;
}

// A glyph FreeType cannot load or render is cached empty, so it is not retried on every draw.
bool FontFace::cache_glyph(std::uint32_t glyph_index) const {
    GlyphPlacement placement;
    Coverage coverage;
    FT_GlyphSlot slot = m_face->glyph;
    if (FT_Load_Glyph(m_face.get(), glyph_index, glyph_load_flags) == 0) {
        // Set before rendering, so a glyph that loads but cannot be rendered is blank and still
        // moves the pen.
        placement.advance = whole_pixels(slot->advance.x);
        // Blitting reads one byte per pixel, so a bitmap in another pixel mode, such as a one-bit
        // strike, is left out.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
            slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            placement.left = slot->bitmap_left;
            placement.top = slot->bitmap_top;
            // This points into the face's glyph slot, which the next load overwrites, so it must
            // be stored before another glyph is loaded.
            coverage = coverage_of(slot->bitmap);
        }
    }
    return m_glyphs.store(glyph_index, placement, coverage);
}

} // namespace gdi

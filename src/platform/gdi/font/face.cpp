#include "face.h"

#include "face_cache.h"
#include "library.h"
#include "match.h"
#include "metrics.h"
#include "platform/base/utf8.h"
#include "platform/gdi/fault.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <freetype/tttables.h>
#include <map>
#include <new>
#include <optional>
#include <utility>

namespace gdi {
namespace {

// The family asked for by an empty face name, and by contexts with no font selected.
constexpr std::string_view default_family = "Arial";

// Hinted outlines: hinting rounds advances to whole pixels, as the platform's text does.
// Embedded bitmap strikes are skipped so every size renders antialiased the same way.
constexpr FT_Int32 load_flags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

constexpr std::int32_t unmeasured_advance = INT32_MIN;
constexpr std::uint32_t unlooked_glyph_index = UINT32_MAX;

std::string& last_error_message() {
    static std::string s_message;
    return s_message;
}

FontFaceCache& face_cache() {
    static FontFaceCache s_cache;
    return s_cache;
}

// fontconfig's answer for a family and style, which stays the same while the library lives.
// Its substitution rules make a match cost many times what opening the file it names does, and
// the program asks again each time a short-lived handle (a label measuring its caption, say)
// brings back a face nobody held any more.
const std::optional<FontFile>& matched_file(FcConfig* config, const RequestKey& request,
                                            const std::string& family) {
    static std::map<RequestKey, std::optional<FontFile>> s_matches;
    RequestKey key = request;
    key.height = 0; // the match does not depend on the size
    if (auto it = s_matches.find(key); it != s_matches.end())
        return it->second;
    // Bounded as the face cache's memo is: any number of unknown families may be asked for.
    if (s_matches.size() >= FontFaceCache::max_requests)
        s_matches.clear();
    return s_matches[key] = find_font_file(config, {family, request.bold, request.italic});
}

std::nullptr_t failed(std::string message) {
    last_error_message() = std::move(message);
    return nullptr;
}

std::string requested_family(const LOGFONT& font) {
    std::size_t length = strnlen(font.lfFaceName, sizeof font.lfFaceName);
    return length == 0 ? std::string(default_family) : std::string(font.lfFaceName, length);
}

bool is_bold(const LOGFONT& font) {
    return font.lfWeight >= 600;
}

RequestKey request_key(const LOGFONT& font) {
    std::string family = requested_family(font);
    std::transform(family.begin(), family.end(), family.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return {std::move(family), is_bold(font), font.lfItalic != 0, font.lfHeight};
}

DesignMetrics design_metrics(FT_Face face) {
    DesignMetrics design;
    design.units_per_em = face->units_per_EM;
    design.hhea_ascent = face->ascender;
    design.hhea_descent = -face->descender;
    design.line_gap = face->height - (face->ascender - face->descender);
    design.max_advance = face->max_advance_width;
    design.win_ascent = design.hhea_ascent;
    design.win_descent = design.hhea_descent;
    design.average_width = design.max_advance / 2;
    design.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;

    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        design.win_ascent = os2->usWinAscent;
        design.win_descent = os2->usWinDescent;
        if (os2->xAvgCharWidth > 0)
            design.average_width = os2->xAvgCharWidth;
        if (os2->usWeightClass > 0)
            design.weight = os2->usWeightClass;
    }
    return design;
}

int whole_pixels(FT_Pos position) {
    return int((position + 32) >> 6);
}

Coverage coverage_of(const FT_Bitmap& bitmap) {
    auto pitch = std::ptrdiff_t(bitmap.pitch);
    const std::uint8_t* top_row = bitmap.buffer;
    if (pitch < 0) // rows run bottom-up in memory
        top_row -= pitch * std::ptrdiff_t(bitmap.rows - 1);
    return {top_row, pitch, int(bitmap.width), int(bitmap.rows)};
}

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

void FontFace::FaceDeleter::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

std::shared_ptr<FontFace> FontFace::open(const LOGFONT& font) {
    if (detail::allocation_fails(Resource::Font))
        return failed("not enough memory for a font");
    return open_unfaulted(font);
}

std::shared_ptr<FontFace> FontFace::default_face() {
    static std::shared_ptr<FontFace> s_face;
    if (!s_face) {
        LOGFONT font{};
        font.lfWeight = FW_NORMAL;
        s_face = open_unfaulted(font);
    }
    return s_face;
}

std::string FontFace::last_error() {
    return last_error_message();
}

namespace {

struct FoundFile {
    std::shared_ptr<FontLibrary> library;
    const FontFile* file = nullptr;
};

// The library and the file that serve a request; a null file, with last_error() set, when
// there is none.
FoundFile find_file(const LOGFONT& font, const RequestKey& request) {
    std::string error;
    FoundFile found{FontLibrary::instance(error), nullptr};
    if (!found.library) {
        failed(error);
        return found;
    }
    const std::string family = requested_family(font);
    const std::optional<FontFile>& file =
        matched_file(found.library->fontconfig(), request, family);
    if (file)
        found.file = &*file;
    else
        failed("no font for \"" + family + "\": install fonts-liberation2 or fonts-dejavu-core");
    return found;
}

} // namespace

bool FontFace::is_available(const LOGFONT& font) {
    if (detail::allocation_fails(Resource::Font)) {
        failed("not enough memory for a font");
        return false;
    }
    const RequestKey request = request_key(font);
    return face_cache().find(request) || find_file(font, request).file;
}

std::shared_ptr<FontFace> FontFace::open_unfaulted(const LOGFONT& font) {
    RequestKey request = request_key(font);
    if (auto face = face_cache().find(request))
        return face;
    FoundFile found = find_file(font, request);
    if (!found.file)
        return nullptr;
    auto face = open_file(std::move(found.library), *found.file, font.lfHeight);
    if (face)
        face_cache().remember(request, face);
    return face;
}

// The em size depends on the file's design metrics, so the file is read before the cache can
// say whether a face of that size is open already.
std::shared_ptr<FontFace> FontFace::open_file(std::shared_ptr<FontLibrary> library,
                                              const FontFile& file, LONG height) {
    FT_Face loaded = nullptr;
    if (FT_New_Face(library->freetype(), file.path.c_str(), file.index, &loaded) != 0)
        return failed("cannot read the font file " + file.path);
    FaceHandle face(loaded);
    if (!FT_IS_SCALABLE(face))
        return failed(file.path + " is not a scalable font");

    DesignMetrics design = design_metrics(face.get());
    auto em = em_for_height(height, design);
    if (!em)
        return failed("no size of " + file.family + " has a height of " + std::to_string(height) +
                      " pixels");
    FaceKey key{file.path, file.index, *em};
    if (auto shared = face_cache().find(key))
        return shared;

    if (FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(*em)) != 0)
        return failed("cannot scale " + file.path + " to " + std::to_string(*em) + " pixels");
    bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    auto shared =
        std::make_shared<FontFace>(Private{}, std::move(library), std::move(face), file.family,
                                   file.path, text_metrics(design, *em, italic));
    face_cache().remember(key, shared);
    return shared;
}

FontFace::FontFace(Private, std::shared_ptr<FontLibrary> library, FaceHandle face,
                   std::string family, std::string path, const TEXTMETRIC& metrics)
    : m_library(std::move(library)), m_face(std::move(face)), m_family(std::move(family)),
      m_path(std::move(path)), m_metrics(metrics), m_glyphs(std::size_t(m_face->num_glyphs)),
      m_advances(std::size_t(m_face->num_glyphs), unmeasured_advance),
      m_missing_glyph(missing_glyph(m_face.get())), m_ink(ink_reach(m_face.get())) {
    m_direct_glyph_indices.fill(unlooked_glyph_index);
}

FontFace::InkReach FontFace::ink_reach(FT_Face face) {
    const FT_BBox& box = face->bbox;
    const FT_Size_Metrics& size = face->size->metrics;
    const auto pixels_out = [](FT_Long design, FT_Fixed scale) {
        const FT_Long scaled = FT_MulFix(design, scale); // 26.6
        return int(std::min<FT_Long>((scaled + 63) / 64, 1 << 20)) + 2;
    };
    return {pixels_out(-std::min<FT_Long>(box.xMin, 0), size.x_scale),
            pixels_out(std::max<FT_Long>(box.xMax, 0), size.x_scale),
            pixels_out(std::max<FT_Long>(box.yMax, 0), size.y_scale),
            pixels_out(-std::min<FT_Long>(box.yMin, 0), size.y_scale)};
}

FontFace::~FontFace() = default;

SIZE FontFace::extent(std::string_view utf8) const {
    std::int64_t width = 0;
    if (const Layout* laid = layout(utf8))
        width = laid->width;
    else
        base::for_each_code_point(
            utf8, [&](char32_t code_point) { width += advance(glyph_index(code_point)); });
    return {LONG(std::min<std::int64_t>(width, LONG_MAX)), m_metrics.tmHeight};
}

bool FontFace::draw(const PixelView& target, const RECT& clip, int x, int y, std::string_view utf8,
                    std::uint32_t pixel) const {
    if (detail::Box::from(clip).empty())
        return true;
    // A repaint often clips to a strip beside the text, or across part of it: rows no glyph
    // can reach need no glyph at all, and glyphs are looked at only near the clip.
    const std::int64_t baseline = std::int64_t(y) + m_metrics.tmAscent;
    if (baseline - m_ink.above >= clip.bottom || baseline + m_ink.below <= clip.top)
        return true;
    Layout* laid = layout(utf8);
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
        if (pen + m_ink.right <= clip.left)
            continue;
        const CachedGlyph& glyph = *m_glyphs.find(laid->glyphs[i]); // rasterised above
        blit_coverage(target, clip, pen + glyph.placement.left, baseline - glyph.placement.top,
                      m_glyphs.coverage(glyph), pixel);
    }
    return true;
}

// The same walk without a layout, for when none can be made.
bool FontFace::draw_unlaid(const PixelView& target, const RECT& clip, std::int64_t x,
                           std::int64_t baseline, std::string_view utf8,
                           std::uint32_t pixel) const {
    if (!cache_glyphs(utf8))
        return false;
    std::int64_t pen = x;
    base::for_each_code_point(utf8, [&](char32_t code_point) {
        const CachedGlyph& glyph = *m_glyphs.find(glyph_index(code_point)); // cached above
        blit_coverage(target, clip, pen + glyph.placement.left, baseline - glyph.placement.top,
                      m_glyphs.coverage(glyph), pixel);
        pen += glyph.placement.advance;
    });
    return true;
}

FontFace::Layout* FontFace::layout(std::string_view utf8) const {
    for (Layout& kept : m_layouts) {
        if (kept.text == utf8)
            return &kept;
    }
    Layout& laid = m_layouts[m_next_layout];
    try {
        laid.text.assign(utf8);
        laid.glyphs.clear();
        laid.pens.clear();
        laid.width = 0;
        laid.rasterised = false;
        base::for_each_code_point(utf8, [&](char32_t code_point) {
            const std::uint32_t index = glyph_index(code_point);
            laid.glyphs.push_back(index);
            laid.pens.push_back(laid.width);
            laid.width += advance(index);
        });
    } catch (const std::bad_alloc&) {
        laid.text.clear(); // "" has no glyphs: what the entry then holds is still true
        laid.glyphs.clear();
        laid.pens.clear();
        laid.width = 0;
        return nullptr;
    }
    m_next_layout = (m_next_layout + 1) % kept_layouts;
    return &laid;
}

bool FontFace::rasterise(Layout& laid) const {
    if (laid.rasterised)
        return true;
    for (std::uint32_t index : laid.glyphs) {
        if (!m_glyphs.find(index) && !cache_glyph(index))
            return false;
    }
    laid.ink = {};
    bool inked = false;
    for (std::size_t i = 0; i < laid.glyphs.size(); ++i) {
        const CachedGlyph& glyph = *m_glyphs.find(laid.glyphs[i]);
        if (glyph.width <= 0 || glyph.height <= 0)
            continue;
        const std::int64_t left = laid.pens[i] + glyph.placement.left;
        const std::int64_t top = -std::int64_t(glyph.placement.top);
        const auto box = detail::Box::sized(left, top, glyph.width, glyph.height);
        laid.ink = std::exchange(inked, true) ? laid.ink.united(box) : box;
    }
    laid.rasterised = true;
    return true;
}

std::uint32_t FontFace::glyph_index(char32_t code_point) const {
    const bool direct = code_point < direct_code_points;
    if (direct && m_direct_glyph_indices[code_point] != unlooked_glyph_index)
        return m_direct_glyph_indices[code_point];
    std::uint32_t index = FT_Get_Char_Index(m_face.get(), code_point);
    if (index == 0)
        index = m_missing_glyph;
    if (direct)
        m_direct_glyph_indices[code_point] = index;
    return index;
}

int FontFace::advance(std::uint32_t glyph_index) const {
    if (const CachedGlyph* glyph = m_glyphs.find(glyph_index))
        return glyph->placement.advance;
    const bool inside = glyph_index < m_advances.size();
    if (inside && m_advances[glyph_index] != unmeasured_advance)
        return m_advances[glyph_index];
    const int advance = FT_Load_Glyph(m_face.get(), glyph_index, load_flags) == 0
                            ? whole_pixels(m_face->glyph->advance.x)
                            : 0;
    if (inside)
        m_advances[glyph_index] = advance;
    return advance;
}

bool FontFace::cache_glyphs(std::string_view utf8) const {
    bool cached = true;
    base::for_each_code_point(utf8, [&](char32_t code_point) {
        std::uint32_t index = glyph_index(code_point);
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
    if (FT_Load_Glyph(m_face.get(), glyph_index, load_flags) == 0) {
        placement.advance = whole_pixels(slot->advance.x);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
            slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            placement.left = slot->bitmap_left;
            placement.top = slot->bitmap_top;
            coverage = coverage_of(slot->bitmap);
        }
    }
    return m_glyphs.store(glyph_index, placement, coverage);
}

} // namespace gdi

/*
 * Turns a LOGFONT into a shared face in steps that run from cheap to costly: the memo of requests,
 * then the memo of matched files, then opening the file and looking for a live face of the same em
 * size. Inside a finder, failures end in a message in m_error and a null face. The free functions
 * at the end use one finder for the whole process and copy its message into a process-wide string,
 * which face_error() hands out.
 */
#include "face_finder.h"

#include "library.h"
#include "match.h"
#include "metrics.h"
#include "platform/gdi/fault.h"

#include <algorithm>
#include <cstring>
#include <freetype/tttables.h>
#include <new>
#include <utility>

namespace gdi {
namespace {

// The family asked for by an empty face name, and by contexts with no font selected.
constexpr std::string_view default_family = "Arial";

std::string& process_error() {
    static std::string s_error;
    return s_error;
}

std::string requested_family(const LOGFONT& font) {
    // The length is capped at the array's size because a name that fills lfFaceName has no
    // terminator.
    std::size_t length = strnlen(font.lfFaceName, sizeof font.lfFaceName);
    return length == 0 ? std::string(default_family) : std::string(font.lfFaceName, length);
}

FontStyle style_of(const LOGFONT& font) {
    // Weights from 600 up ask for bold: 700 is bold, 500 is regular.
    return {font.lfWeight >= 600, font.lfItalic != 0};
}

RequestKey request_key(const LOGFONT& font) {
    std::string family = requested_family(font);
    // Only A to Z are folded, whatever the locale, so the bytes of a non-ASCII name pass through
    // unchanged.
    std::transform(family.begin(), family.end(), family.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    const FontStyle style = style_of(font);
    return {std::move(family), style.bold, style.italic, font.lfHeight};
}

DesignMetrics design_metrics(FT_Face face) {
    DesignMetrics design;
    design.units_per_em = face->units_per_EM;
    design.hhea_ascent = face->ascender;
    // FreeType gives the descender as a negative number below the baseline; here it becomes a
    // positive depth.
    design.hhea_descent = -face->descender;
    // What the line height adds beyond the glyph extents: ascender 1800, descender -400 and height
    // 2300 leave a gap of 100.
    design.line_gap = face->height - (face->ascender - face->descender);
    design.max_advance = face->max_advance_width;
    design.win_ascent = design.hhea_ascent;
    design.win_descent = design.hhea_descent;
    design.average_width = design.max_advance / 2;
    design.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;

    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Windows ascent and descent that are
    // both zero would give a cell of no height, so the hhea values stay then.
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

} // namespace

FaceFinder::FaceFinder(std::unique_ptr<FontFinder> finder) : m_finder(std::move(finder)) {}

FaceFinder* FaceFinder::system(std::string& error) {
    static std::unique_ptr<FaceFinder> s_finder;
    if (!s_finder) {
        std::unique_ptr<FontFinder> finder = make_system_font_finder(error);
        if (!finder)
            return nullptr;
        try {
            s_finder = std::make_unique<FaceFinder>(std::move(finder));
        } catch (const std::bad_alloc&) {
            error = "not enough memory for a font";
            return nullptr;
        }
    }
    return s_finder.get();
}

// Returns nullptr so that a caller can record the reason and leave in one statement. It must not
// throw, as open() calls it from its bad_alloc handler; when the message itself cannot be stored,
// the error is left empty.
std::nullptr_t FaceFinder::failed(std::string_view message) noexcept {
    try {
        m_error.assign(message);
    } catch (const std::bad_alloc&) {
        m_error.clear();
    }
    return nullptr;
}

const std::optional<FontFile>& FaceFinder::matched_file(const RequestKey& request,
                                                        const LOGFONT& font) {
    RequestKey key = request;
    // Requests for one family and style at heights 12 and 40 therefore share one entry.
    key.height = 0; // the match does not depend on the size
    if (auto it = m_matches.find(key); it != m_matches.end())
        return it->second;
    // Bounded as the face cache's memo is: any number of unknown families may be asked for.
    if (m_matches.size() >= FontFaceCache::max_requests)
        m_matches.clear();
    // The right side is evaluated first, so a finder that throws leaves no entry behind. An answer
    // of no file is remembered too. The returned reference points into the map and holds until the
    // map is next cleared.
    return m_matches[key] = find_font_file(*m_finder, {requested_family(font), style_of(font)});
}

std::shared_ptr<FontFace> FaceFinder::open(const LOGFONT& font) {
    try {
        const RequestKey request = request_key(font);
        // A hit here skips both the match and the reading of the font file.
        if (auto face = m_faces.find(request))
            return face;
        const std::optional<FontFile>& file = matched_file(request, font);
        if (!file)
            return failed("no font is installed: install fonts-liberation2 or fonts-dejavu-core");
        auto face = open_file(*file, font.lfHeight);
        if (face)
            m_faces.remember(request, face);
        return face;
    } catch (const std::bad_alloc&) {
        return failed("not enough memory for a font");
    }
}

// The em size depends on the file's design metrics, so the file is read before the cache can
// say whether a face of that size is open already.
std::shared_ptr<FontFace> FaceFinder::open_file(const FontFile& file, LONG height) {
    std::string error;
    std::shared_ptr<FontLibrary> library = FontLibrary::instance(error);
    if (!library)
        return failed(error);
    FT_Face loaded = nullptr;
    if (FT_New_Face(library->freetype(), file.path.c_str(), file.index, &loaded) != 0 || !loaded)
        return failed("cannot read the font file " + file.path);
    // Declared after library, so on an early return the face handle goes first; a FreeType face
    // must not outlive its library.
    FontFace::FaceHandle face(loaded);
    if (!FT_IS_SCALABLE(face))
        return failed(file.path + " is not a scalable font");

    DesignMetrics design = design_metrics(face.get());
    auto em = em_for_height(height, design);
    if (!em)
        return failed("no size of " + file.family + " has a height of " + std::to_string(height) +
                      " pixels");
    // Different requests can arrive at the same file and em size, for instance through a fallback
    // family. The live face is then returned, and the one just loaded is dropped.
    FaceKey key{file.path, file.index, *em};
    if (auto shared = m_faces.find(key))
        return shared;

    // A width of 0 tells FreeType to use the height for both directions.
    if (FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(*em)) != 0 || !face->size || !face->glyph)
        return failed("cannot scale " + file.path + " to " + std::to_string(*em) + " pixels");
    bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // library and face are moved from here, so neither may be used below.
    auto shared = std::make_shared<FontFace>(std::move(library), std::move(face), file.family,
                                             file.path, text_metrics(design, *em, italic));
    m_faces.remember(key, shared);
    return shared;
}

std::shared_ptr<FontFace> open_face(const LOGFONT& font) {
    if (detail::allocation_fails(Resource::Font)) {
        process_error() = "not enough memory for a font";
        return nullptr;
    }
    return open_face_unfaulted(font);
}

std::shared_ptr<FontFace> open_face_unfaulted(const LOGFONT& font) {
    std::string error;
    FaceFinder* finder = FaceFinder::system(error);
    if (!finder) {
        process_error() = error;
        return nullptr;
    }
    std::shared_ptr<FontFace> face = finder->open(font);
    // A success leaves the text alone, so the reason for an earlier failure stays readable.
    if (!face)
        process_error() = finder->last_error();
    return face;
}

std::shared_ptr<FontFace> default_face() {
    static std::shared_ptr<FontFace> s_face;
    // A failed opening leaves s_face null, and the next call tries again. Once set, this strong
    // reference keeps the face's cache entries from expiring.
    if (!s_face) {
        LOGFONT font{};
        font.lfWeight = FW_NORMAL;
        s_face = open_face_unfaulted(font);
    }
    return s_face;
}

std::string face_error() {
    return process_error();
}

} // namespace gdi

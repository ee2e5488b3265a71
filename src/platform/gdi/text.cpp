// Fonts and text, on top of FontFace: an HFONT holds a shared face once it is used, and the
// text calls translate, clip and paint the background before the face draws the glyphs.

#include "colour.h"
#include "device_context.h"
#include "fault.h"
#include "logical_font.h"
#include "raster_op.h"
#include "transfer.h"

#include <cstring>
#include <string_view>

using namespace gdi::detail;

namespace {

std::shared_ptr<gdi::FontFace> face_of(const DeviceContext::State& state) {
    const LogicalFont* font = find<LogicalFont>(state.font);
    return font ? font->face() : nullptr;
}

// The text of a call: `length` bytes, or up to the terminating zero for -1.
std::optional<std::string_view> text_of(const char* text, int length) {
    if (length == -1)
        return text ? std::optional(std::string_view(text)) : std::nullopt;
    if (length < 0 || (!text && length > 0))
        return std::nullopt;
    return std::string_view(text ? text : "", std::size_t(length));
}

} // namespace

// The face is found when the font is first used for text (LogicalFont::face), and a missing
// family falls back to the nearest installed face: only memory running out fails here.
HFONT CreateFontIndirect(const LOGFONT* request) {
    if (!request || gdi::detail::allocation_fails(gdi::Resource::Font))
        return nullptr;
    return make_object<LogicalFont>(Ownership::Caller, *request, LogicalFont::Faces::OfTheRequest);
}

// The text's cell has its top-left corner at (x, y). In OPAQUE mode the cell's whole extent
// is first filled with the background colour.
BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    const std::optional<Target> target = target_of(dc);
    const std::optional<std::string_view> utf8 = text_of(text, length);
    if (!target || !utf8)
        return FALSE;
    const std::shared_ptr<gdi::FontFace> face = face_of(*target->state);
    if (!face)
        return FALSE;
    const std::int64_t left = x + target->origin_x;
    const std::int64_t top = y + target->origin_y;
    if (target->clip.empty() || utf8->empty())
        return TRUE;
    const gdi::PixelFormat format = target->pixels.format;
    if (target->state->bk_mode == OPAQUE) {
        const SIZE extent = face->extent(*utf8);
        const Box cell = Box::sized(left, top, extent.cx, extent.cy).intersected(target->clip);
        if (!cell.empty()) {
            std::uint32_t pattern = pixel_in(format, target->state->bk_colour);
            if (format == gdi::PixelFormat::Mono1)
                pattern = pattern ? 0xFF : 0x00;
            paint_box(target->pixels, cell, truth_table(PATCOPY), pattern);
        }
    }
    // Glyphs reach at most a cell's height or so past the origin; positions far outside
    // every bitmap are clamped so that they still fit in an int and still miss the clip.
    const auto clamp = [](std::int64_t v) {
        return int(std::clamp<std::int64_t>(v, -(1 << 28), 1 << 28));
    };
    return face->draw(target->pixels, target->clip.to_rect(), clamp(left), clamp(top), *utf8,
                      pixel_in(format, target->state->text_colour))
               ? TRUE
               : FALSE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
    const DeviceContext* context = find<DeviceContext>(dc);
    const std::optional<std::string_view> utf8 = text_of(text, length);
    if (!context || !utf8 || !size)
        return FALSE;
    const std::shared_ptr<gdi::FontFace> face = face_of(context->state());
    if (!face)
        return FALSE;
    *size = face->extent(*utf8);
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    const DeviceContext* context = find<DeviceContext>(dc);
    if (!context || !metrics)
        return FALSE;
    const std::shared_ptr<gdi::FontFace> face = face_of(context->state());
    if (!face)
        return FALSE;
    *metrics = face->metrics();
    return TRUE;
}

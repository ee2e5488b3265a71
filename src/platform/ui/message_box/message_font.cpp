#include "message_font.h"

#include <cstring>

namespace ui {
namespace {

// Whether the font's face can be found and opened: a font is made without one, and a box whose
// text cannot be drawn must say so before it opens.
bool has_face(HFONT font) {
    const gdi::OwnedDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return false;
    const HGDIOBJ previous = SelectObject(dc.get(), font);
    TEXTMETRIC metrics{};
    const bool found = GetTextMetrics(dc.get(), &metrics);
    SelectObject(dc.get(), previous);
    return found;
}

} // namespace

gdi::OwnedObject create_message_font(int dpi) {
    LOGFONT font{};
    // Rounded to the nearest pixel; negative: the height of the characters, not the cell.
    font.lfHeight = -((13 * dpi + 48) / 96);
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, "DejaVu Sans", sizeof font.lfFaceName - 1);
    gdi::OwnedObject handle(CreateFontIndirect(&font));
    if (!handle || !has_face(static_cast<HFONT>(handle.get())))
        return nullptr;
    return handle;
}

} // namespace ui

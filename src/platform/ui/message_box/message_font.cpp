#include "message_font.h"

#include <cstring>

namespace ui {

gdi::OwnedObject create_message_font(int dpi) {
    LOGFONT font{};
    // Rounded to the nearest pixel; negative: the height of the characters, not the cell.
    font.lfHeight = -((13 * dpi + 48) / 96);
    font.lfWeight = FW_NORMAL;
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
        if (HFONT handle = CreateFontIndirect(&font))
            return gdi::OwnedObject(handle);
    }
    return nullptr;
}

} // namespace ui

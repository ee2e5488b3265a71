// The calls that take any GDI object: stock objects, GetObject, DeleteObject, and brushes,
// the one kind simple enough to need no file of its own.

#include "bitmap.h"
#include "brush.h"
#include "fault.h"
#include "logical_font.h"

#include <array>
#include <cstring>

using namespace gdi::detail;

HGDIOBJ GetStockObject(int index) {
    // Made on first use; stock objects are never counted nor deleted.
    static const std::array<HGDIOBJ, SYSTEM_FONT + 1> s_stock = [] {
        std::array<HGDIOBJ, SYSTEM_FONT + 1> stock{};
        const auto brush = [](std::optional<COLORREF> colour) {
            return make_object<Brush>(Ownership::Stock, colour);
        };
        stock[WHITE_BRUSH] = brush(RGB(255, 255, 255));
        stock[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
        stock[GRAY_BRUSH] = brush(RGB(128, 128, 128));
        stock[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
        stock[BLACK_BRUSH] = brush(RGB(0, 0, 0));
        stock[NULL_BRUSH] = brush(std::nullopt);
        stock[SYSTEM_FONT] =
            make_object<LogicalFont>(Ownership::Stock, LOGFONT{}, LogicalFont::Faces::Default);
        return stock;
    }();
    return index >= 0 && index < int(s_stock.size()) ? s_stock[std::size_t(index)] : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    if (allocation_fails(gdi::Resource::Brush))
        return nullptr;
    return make_object<Brush>(Ownership::Caller, colour & 0x00FFFFFF);
}

int GetObject(HGDIOBJ object, int size, void* out) {
    // The bitmap's description, or the request a font was made from; brushes have none here.
    const auto copy_out = [&](const auto& description) {
        constexpr int bytes = int(sizeof description);
        if (!out)
            return bytes;
        if (size < bytes)
            return 0;
        std::memcpy(out, &description, sizeof description);
        return bytes;
    };
    if (const Bitmap* bitmap = find<Bitmap>(object)) {
        const gdi::PixelView& pixels = bitmap->pixels();
        const bool mono = pixels.format == gdi::PixelFormat::Mono1;
        return copy_out(BITMAP{.bmType = 0,
                               .bmWidth = pixels.width,
                               .bmHeight = pixels.height,
                               .bmWidthBytes = LONG(pixels.pitch),
                               .bmPlanes = 1,
                               .bmBitsPixel = WORD(mono ? 1 : 32),
                               .bmBits = nullptr});
    }
    if (const LogicalFont* font = find<LogicalFont>(object))
        return copy_out(font->m_request);
    return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
    HandleTable& table = HandleTable::instance();
    const std::optional<gdi::ObjectKind> kind = table.kind_of(object);
    // Contexts go through DeleteDC; stock objects and contexts' bitmaps are not the caller's.
    if (!kind || *kind == gdi::ObjectKind::DeviceContext ||
        table.ownership(object) != Ownership::Caller || table.is_selected(object))
        return FALSE;
    table.remove(object);
    return TRUE;
}

#include "text_extent.h"

#include "exceptions.h"
#include "platform/gdi/owned_handles.h"

namespace vcl {

TSize text_extent(TFont& font, std::string_view utf8) {
    const HFONT handle = font.Handle();
    const gdi::OwnedDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        throw EOutOfResources();
    // Given back before the context goes: the font stays the caller's.
    const HGDIOBJ previous = SelectObject(dc.get(), handle);
    TSize size{0, 0};
    const BOOL measured = GetTextExtentPoint32(dc.get(), utf8.data(), int(utf8.size()), &size);
    SelectObject(dc.get(), previous);
    if (!measured) // no face for the font: a size of 0 would collapse a layout
        throw EOutOfResources();
    return size;
}

} // namespace vcl

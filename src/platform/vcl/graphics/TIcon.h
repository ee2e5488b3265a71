#pragma once

// A picture of the kind a window carries as its icon: a 32-bit colour bitmap and a 1-bit
// mask of the same size whose 1 bits are transparent. The icon owns both.

#include "TObject.h"
#include "platform/gdi/owned_handles.h"

#include <cstdint>
#include <span>

namespace vcl {

class TIcon : public TObject {
public:
    [[nodiscard]] bool Empty() const { return !m_colour; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }

    // The image of an icon file nearest 32 by 32 pixels. Throws EInvalidGraphic for data that
    // is not an icon and EOutOfResources when the bitmaps cannot be made; the icon is then as
    // it was.
    void load_from_bytes(std::span<const std::uint8_t>);

    // Null while empty.
    [[nodiscard]] HBITMAP colour_bitmap() const { return m_colour.get(); }
    [[nodiscard]] HBITMAP mask_bitmap() const { return m_mask.get(); }

private:
    gdi::OwnedObject m_colour;
    gdi::OwnedObject m_mask;
    int m_width = 0;
    int m_height = 0;
};

} // namespace vcl

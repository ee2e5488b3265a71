#pragma once

// A picture of the kind a window carries as its icon, kept as it was decoded: 32-bit pixels,
// each opaque or transparent.

#include "TObject.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

class TIcon : public TObject {
public:
    [[nodiscard]] bool Empty() const { return m_pixels.empty(); }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }

    // The image of an icon file nearest 32 by 32 pixels. Throws EInvalidGraphic for data that
    // is not an icon; the icon is then as it was.
    void load_from_bytes(std::span<const std::uint8_t>);

    // Rows from the top, 0xAARRGGBB with alpha 0xFF (opaque) or 0 (transparent); empty while
    // the icon is.
    [[nodiscard]] std::span<const std::uint32_t> pixels() const { return m_pixels; }

private:
    std::vector<std::uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

} // namespace vcl

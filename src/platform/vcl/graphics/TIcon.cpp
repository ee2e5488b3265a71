#include "TIcon.h"

#include "exceptions.h"
#include "platform/vcl/readers/icon_reader.h"

namespace vcl {

void TIcon::load_from_bytes(std::span<const std::uint8_t> bytes) {
    auto decoded = decode_icon(bytes);
    if (decoded.is_error())
        throw EInvalidGraphic(decoded.error().message);
    DecodedIcon icon = decoded.release_value();
    // A window's icon has a mask, not degrees of transparency: a pixel is shown or it is not.
    for (std::uint32_t& pixel : icon.pixels)
        pixel = (pixel >> 24 == 0 ? 0u : 0xFF000000u) | (pixel & 0x00FFFFFFu);
    m_pixels = std::move(icon.pixels);
    m_width = icon.width;
    m_height = icon.height;
}

} // namespace vcl

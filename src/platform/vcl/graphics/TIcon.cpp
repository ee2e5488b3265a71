#include "TIcon.h"

#include "exceptions.h"
#include "platform/base/pixel_rows.h"
#include "platform/gdi/pixel_view.h"
#include "platform/vcl/readers/icon_reader.h"

#include <vector>

namespace vcl {

void TIcon::load_from_bytes(std::span<const std::uint8_t> bytes) {
    auto decoded = decode_icon(bytes);
    if (decoded.is_error())
        throw EInvalidGraphic(decoded.error().message);
    const DecodedIcon& icon = decoded.value();

    // Colour words are 0x00RRGGBB; mask rows are padded to an even number of bytes.
    std::vector<std::uint32_t> colour(icon.pixels.size());
    const std::size_t mask_pitch = base::padded_row_bytes(icon.width, 1, 2);
    std::vector<std::uint8_t> mask(mask_pitch * std::size_t(icon.height));
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            std::size_t i = std::size_t(y) * std::size_t(icon.width) + std::size_t(x);
            colour[i] = icon.pixels[i] & 0x00FFFFFF;
            if ((icon.pixels[i] >> 24) == 0)
                gdi::set_bit_at(&mask[std::size_t(y) * mask_pitch], x, true);
        }
    }
    gdi::OwnedObject colour_bitmap(CreateBitmap(icon.width, icon.height, 1, 32, colour.data()));
    gdi::OwnedObject mask_bitmap(CreateBitmap(icon.width, icon.height, 1, 1, mask.data()));
    if (!colour_bitmap || !mask_bitmap)
        throw EOutOfResources();
    m_colour = std::move(colour_bitmap);
    m_mask = std::move(mask_bitmap);
    m_width = icon.width;
    m_height = icon.height;
}

} // namespace vcl

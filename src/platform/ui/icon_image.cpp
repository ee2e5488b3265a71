/*
 * Merges a picture and an optional mask into one array of ARGB pixels, row by row from y = 0. A
 * wrong format or a mask of another size gives nullopt before any pixel is read.
 */
#include "icon_image.h"

#include "platform/gdi/bitmap_pixels.h"

namespace ui {

std::optional<IconImage> icon_from_bitmaps(HBITMAP colour, HBITMAP mask) {
    const std::optional<gdi::PixelView> pixels = gdi::bitmap_pixels(colour);
    if (!pixels || pixels->format != gdi::PixelFormat::Rgb32)
        return std::nullopt;
    std::optional<gdi::PixelView> bits;
    if (mask) {
        bits = gdi::bitmap_pixels(mask);
        if (!bits || bits->format != gdi::PixelFormat::Mono1 || bits->width != pixels->width ||
            bits->height != pixels->height)
            return std::nullopt;
    }
    IconImage icon{{pixels->width, pixels->height}, {}};
    icon.argb.reserve(std::size_t(pixels->width) * std::size_t(pixels->height));
    for (int y = 0; y < pixels->height; ++y) {
        const std::uint32_t* row = pixels->row32(y);
        for (int x = 0; x < pixels->width; ++x) {
            const bool transparent = bits && gdi::bit_at(bits->row(y), x);
            // The picture's own top byte is dropped, so opacity comes from the mask alone:
            // 0x00102030 becomes 0xFF102030, or stays as it is under a 1 bit.
            icon.argb.push_back((transparent ? 0u : 0xFF000000u) | (row[x] & 0x00FFFFFFu));
        }
    }
    return icon;
}

} // namespace ui

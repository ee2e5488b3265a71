// Device-independent pixel data in and out of bitmaps: 1, 24 or 32 bits a pixel, rows padded
// to four bytes, bottom-up for a positive biHeight and top-down for a negative one. Colours
// onto a 1-bit bitmap become white when nearer white than black (colour.h).

#include "bitmap.h"
#include "colour.h"
#include "raster_op.h"
#include "rows.h"

#include <cstring>

using namespace gdi;
using namespace gdi::detail;
using gdi::colorref_from_pixel;
using gdi::PixelFormat;
using gdi::PixelView;

namespace {

// The shape of the caller's buffer, built by layout_of() only once the header has been checked
// against the bitmap.
struct Layout {
    int bits_per_pixel; // 1, 24 or 32
    std::size_t stride; // bytes per row
    bool top_down;
};

// For example, 33 pixels of 1 bit need 5 bytes and take 8; 3 pixels of 24 bits need 9 and take 12.
std::size_t stride_for(int width, int bits_per_pixel) {
    return base::padded_row_bytes(width, bits_per_pixel, 4);
}

// The layout a header asks for, if it is one we transfer for this bitmap: the whole bitmap.
std::optional<Layout> layout_of(const BITMAPINFO* info, const PixelView& pixels, UINT start,
                                UINT lines, UINT usage) {
    if (!info || usage != DIB_RGB_COLORS)
        return std::nullopt;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int bits = header.biBitCount;
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || (bits != 1 && bits != 24 && bits != 32))
        return std::nullopt;
    if (header.biWidth != pixels.width ||
        (header.biHeight != pixels.height && header.biHeight != -pixels.height))
        return std::nullopt;
    // Partial transfers are refused, so the row loops can visit every bitmap row without clipping.
    if (start != 0 || lines != UINT(pixels.height))
        return std::nullopt;
    return Layout{bits, stride_for(pixels.width, bits), header.biHeight < 0};
}

// The bitmap row that a DIB row holds.
int bitmap_row(const Layout& layout, int dib_row, int height) {
    // In a bottom-up DIB of height 10, row 0 in memory is bitmap row 9 and row 9 is bitmap row 0.
    return layout.top_down ? dib_row : height - 1 - dib_row;
}

// Gives 0x00RRGGBB. The quad's reserved byte is left out, which keeps bits 24 to 31 zero as
// bitmaps require.
std::uint32_t pixel_of(const RGBQUAD& quad) {
    return std::uint32_t(quad.rgbRed) << 16 | std::uint32_t(quad.rgbGreen) << 8 | quad.rgbBlue;
}

// Bits come back as black or white in 32-bit form, so write_dib_row() handles one kind of pixel
// whatever the bitmap's format.
std::uint32_t read_pixel(const PixelView& pixels, int x, int y) {
    if (pixels.format == PixelFormat::Mono1)
        return bit_at(pixels.row(y), x) ? colour_bits : 0;
    return pixels.row32(y)[x];
}

// A 32-bit pixel is stored unchanged, so the caller must pass one whose top byte is zero.
void write_pixel(const PixelView& pixels, int x, int y, std::uint32_t pixel) {
    if (pixels.format == PixelFormat::Mono1)
        set_bit_at(pixels.row(y), x, nearer_white(colorref_from_pixel(pixel)));
    else
        pixels.row32(y)[x] = pixel;
}

void read_dib_row(const Layout& layout, const std::uint8_t* in, const BITMAPINFO& info,
                  const PixelView& pixels, int y) {
    if (layout.bits_per_pixel == 1) {
        const std::uint32_t zero = pixel_of(info.bmiColors[0]);
        const std::uint32_t one = pixel_of(info.bmiColors[1]);
        if (pixels.format == PixelFormat::Rgb32) {
            constexpr std::uint8_t copy = truth_table(SRCCOPY);
            // The source copy uses no pattern, hence the 0; the two table colours are passed
            // directly as the pixels for 0 and 1 bits.
            row_op_expand(copy, 0, zero, one)(pixels.row32(y), in, 0, pixels.width);
        } else {
            // Bits go through the colour table instead of being copied: with white as entry 0 and
            // black as entry 1, a 0 bit is stored as 1 and a 1 bit as 0.
            for (int x = 0; x < pixels.width; ++x)
                write_pixel(pixels, x, y, bit_at(in, x) ? one : zero);
        }
        return;
    }
    const int step = layout.bits_per_pixel / 8; // B, G, R and, for 32 bits, a spare byte
    // Only three bytes are read at each step, so the fourth byte of a 32-bit DIB never reaches the
    // bitmap.
    for (int x = 0; x < pixels.width; ++x, in += step)
        write_pixel(pixels, x, y, std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0]);
}

void write_dib_row(const Layout& layout, std::uint8_t* out, const PixelView& pixels, int y) {
    std::memset(out, 0, layout.stride); // the padding, and the bits of 1-bit rows
    if (layout.bits_per_pixel == 1) {
        // A 1-bit bitmap keeps its bits: 1 reads as white, which is nearest white and gives 1
        // again. Colour pixels are reduced to whichever of the two is nearer.
        for (int x = 0; x < pixels.width; ++x)
            set_bit_at(out, x, nearer_white(colorref_from_pixel(read_pixel(pixels, x, y))));
        return;
    }
    const int step = layout.bits_per_pixel / 8;
    for (int x = 0; x < pixels.width; ++x, out += step) {
        const std::uint32_t pixel = read_pixel(pixels, x, y);
        // For 32 bits a pixel, the fourth byte is not written here and stays zero from the
        // clearing above.
        out[0] = std::uint8_t(pixel);
        out[1] = std::uint8_t(pixel >> 8);
        out[2] = std::uint8_t(pixel >> 16);
    }
}

} // namespace

// The context is ignored: colours come from the DIB's own table, not from the context's text and
// background colours. Returns the number of rows, or 0 on failure.
int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    Bitmap* bitmap = find<Bitmap>(handle);
    if (!bitmap || !bits)
        return 0;
    const PixelView& pixels = bitmap->pixels_to_write();
    const std::optional<Layout> layout = layout_of(info, pixels, start, lines, usage);
    if (!layout)
        return 0;
    const auto* in = static_cast<const std::uint8_t*>(bits);
    // The buffer is walked in memory order, one stride at a time, and bitmap_row() picks the
    // destination: a bottom-up DIB of 4 rows fills rows 3, 2, 1, 0.
    for (int row = 0; row < pixels.height; ++row, in += layout->stride)
        read_dib_row(*layout, in, *info, pixels, bitmap_row(*layout, row, pixels.height));
    return pixels.height;
}

// With no bits, fills in the header with the bitmap's own format and size instead.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
    const Bitmap* bitmap = find<Bitmap>(handle);
    // The caller must set biSize even when only asking for the header.
    if (!bitmap || !info || info->bmiHeader.biSize != sizeof(BITMAPINFOHEADER))
        return 0;
    const PixelView& pixels = bitmap->pixels();
    if (!bits) {
        const int bits_per_pixel = pixels.format == PixelFormat::Mono1 ? 1 : 32;
        // The height is positive, so passing this header back unchanged asks for bottom-up rows.
        // biSizeImage is the buffer size that call needs: 80 bytes for a 1-bit bitmap of 33 by 10,
        // at 8 bytes a row.
        info->bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                           .biWidth = pixels.width,
                           .biHeight = pixels.height,
                           .biPlanes = 1,
                           .biBitCount = WORD(bits_per_pixel),
                           .biCompression = BI_RGB,
                           .biSizeImage =
                               DWORD(stride_for(pixels.width, bits_per_pixel) * pixels.height),
                           .biXPelsPerMeter = 0,
                           .biYPelsPerMeter = 0,
                           .biClrUsed = 0,
                           .biClrImportant = 0};
        return pixels.height;
    }
    const std::optional<Layout> layout = layout_of(info, pixels, start, lines, usage);
    if (!layout)
        return 0;
    // BITMAPINFO declares a single colour entry, so for 1-bit output the caller must provide room
    // for a second. The table matches write_dib_row(), which sets a bit for white.
    if (layout->bits_per_pixel == 1) {
        info->bmiColors[0] = {0, 0, 0, 0};
        info->bmiColors[1] = {255, 255, 255, 0};
    }
    auto* out = static_cast<std::uint8_t*>(bits);
    for (int row = 0; row < pixels.height; ++row, out += layout->stride)
        write_dib_row(*layout, out, pixels, bitmap_row(*layout, row, pixels.height));
    return pixels.height;
}

/*
 * Creates, copies and reads the pixel storage behind bitmaps, in 1 or 32 bits a pixel. Each new
 * image passes through adopt, which refuses a bitmap that is null or whose pixels can't be
 * reached; the later accessors rely on that check. Size and format are remembered, but pixel
 * addresses are fetched afresh for each operation. Single pixels go through rgb and set_rgb, which
 * hide the format behind 0x00RRGGBB values, while whole rows are copied or filled directly.
 */
#include "bitmap_image.h"

#include "exceptions.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/vcl/readers/bmp_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace vcl {
namespace {

constexpr std::uint32_t white = 0xFFFFFF;

} // namespace

BitmapImage::BitmapImage(gdi::OwnedObject bitmap, gdi::PixelView pixels)
    : m_bitmap(std::move(bitmap)), m_size{pixels.width, pixels.height, pixels.format} {}

// The dereference needs no test, because adopt has already obtained a view of this bitmap.
gdi::PixelView BitmapImage::pixels() const {
    return *gdi::bitmap_pixels_to_read(m_bitmap.get());
}

gdi::PixelView BitmapImage::pixels_to_write() {
    return *gdi::bitmap_pixels(m_bitmap.get());
}

// The pixels are not set here: each caller fills or overwrites all of them. pf24bit is stored in
// 32 bits a pixel.
std::shared_ptr<BitmapImage> BitmapImage::allocate(int width, int height, TPixelFormat format) {
    assert(width > 0 && height > 0);
    return adopt(
        gdi::OwnedObject(CreateBitmap(width, height, 1, format == pf1bit ? 1 : 32, nullptr)));
}

std::shared_ptr<BitmapImage> BitmapImage::adopt(gdi::OwnedObject bitmap) {
    if (!bitmap)
        throw EOutOfResources();
    const std::optional<gdi::PixelView> pixels = gdi::bitmap_pixels_to_read(bitmap.get());
    if (!pixels)
        throw EOutOfResources();
    return std::shared_ptr<BitmapImage>(new BitmapImage(std::move(bitmap), *pixels));
}

std::shared_ptr<BitmapImage> BitmapImage::create(int width, int height, TPixelFormat format) {
    std::shared_ptr<BitmapImage> image = allocate(width, height, format);
    image->fill_white();
    return image;
}

std::shared_ptr<BitmapImage> BitmapImage::create(const DecodedImage& decoded) {
    const bool mono = decoded.format == gdi::PixelFormat::Mono1;
    std::shared_ptr<BitmapImage> image =
        allocate(decoded.width, decoded.height, mono ? pf1bit : pf24bit);
    const std::size_t row_bytes = image->row_bytes();
    const gdi::PixelView out = image->pixels_to_write();
    for (int y = 0; y < decoded.height; ++y) {
        const std::size_t row = std::size_t(y);
        // Decoded rows lie one after another without gaps: 1-bit rows must be exactly row_bytes
        // long, colour rows width elements, so at width 10 row 3 starts at element 30.
        const void* source = mono ? static_cast<const void*>(&decoded.mono[row * row_bytes])
                                  : &decoded.rgb[row * std::size_t(decoded.width)];
        std::memcpy(out.row(y), source, row_bytes);
    }
    return image;
}

std::shared_ptr<BitmapImage> BitmapImage::copied(int width, int height, TPixelFormat format) const {
    // With nothing to convert or resize, the graphics layer copies the bitmap whole; a null result
    // makes adopt throw.
    if (width == this->width() && height == this->height() && format == this->format())
        return adopt(gdi::OwnedObject(gdi::copy_bitmap(m_bitmap.get())));
    std::shared_ptr<BitmapImage> copy = allocate(width, height, format);
    copy->fill_white();
    // Only the overlap is copied: from 4 by 4 to 6 by 2 that is 4 by 2, and columns 4 and 5 keep
    // the white filled in above.
    const int common_width = std::min(width, this->width());
    const int common_height = std::min(height, this->height());
    const gdi::PixelView from = pixels();
    const gdi::PixelView to = copy->pixels_to_write();
    for (int y = 0; y < common_height; ++y) {
        for (int x = 0; x < common_width; ++x)
            set_rgb(to, x, y, rgb(from, x, y));
    }
    return copy;
}

TPixelFormat BitmapImage::format() const {
    return m_size.format == gdi::PixelFormat::Mono1 ? pf1bit : pf24bit;
}

COLORREF BitmapImage::pixel(int x, int y) const {
    const gdi::PixelView view = pixels();
    // Tested first because rgb asserts that the point is inside.
    if (!view.contains(x, y))
        return CLR_INVALID;
    return gdi::colorref_from_pixel(rgb(view, x, y));
}

// Pixel (x, y) ends up at index y * width + x: (2, 1) at width 10 is element 12.
std::vector<std::uint32_t> BitmapImage::rgb_pixels() const {
    const gdi::PixelView view = pixels();
    std::vector<std::uint32_t> result;
    result.reserve(std::size_t(width()) * std::size_t(height()));
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x)
            result.push_back(rgb(view, x, y));
    }
    return result;
}

std::uint32_t BitmapImage::rgb(const gdi::PixelView& view, int x, int y) {
    assert(view.contains(x, y));
    // The mask drops the unused top byte, so 0xFF102030 reads as 0x102030.
    if (view.format == gdi::PixelFormat::Rgb32)
        return view.row32(y)[x] & white;
    return gdi::bit_at(view.row(y), x) ? white : 0;
}

void BitmapImage::set_rgb(const gdi::PixelView& view, int x, int y, std::uint32_t rgb) {
    assert(view.contains(x, y));
    if (view.format == gdi::PixelFormat::Rgb32) {
        view.row32(y)[x] = rgb;
        return;
    }
    // One bit can't hold a colour, so the pixel becomes white or black, whichever
    // gdi::nearer_white picks.
    gdi::set_bit_at(view.row(y), x, gdi::nearer_white(rgb));
}

// A set bit is white in the 1-bit format, so whole bytes of 0xFF do, including any spare bits at
// the end of a row.
void BitmapImage::fill_white() {
    const gdi::PixelView view = pixels_to_write();
    for (int y = 0; y < height(); ++y) {
        if (view.format == gdi::PixelFormat::Rgb32)
            std::fill_n(view.row32(y), width(), white);
        else
            std::memset(view.row(y), 0xFF, row_bytes());
    }
}

std::size_t BitmapImage::row_bytes() const {
    return gdi::row_bytes(m_size.format, width());
}

} // namespace vcl

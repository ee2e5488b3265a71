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
    : m_bitmap(std::move(bitmap)), m_pixels(pixels) {}

std::shared_ptr<BitmapImage> BitmapImage::allocate(int width, int height, TPixelFormat format) {
    assert(width > 0 && height > 0);
    return adopt(
        gdi::OwnedObject(CreateBitmap(width, height, 1, format == pf1bit ? 1 : 32, nullptr)));
}

std::shared_ptr<BitmapImage> BitmapImage::adopt(gdi::OwnedObject bitmap) {
    if (!bitmap)
        throw EOutOfResources();
    const std::optional<gdi::PixelView> pixels = gdi::bitmap_pixels(bitmap.get());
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
    for (int y = 0; y < decoded.height; ++y) {
        const std::size_t row = std::size_t(y);
        const void* source = mono ? static_cast<const void*>(&decoded.mono[row * row_bytes])
                                  : &decoded.rgb[row * std::size_t(decoded.width)];
        std::memcpy(image->m_pixels.row(y), source, row_bytes);
    }
    return image;
}

std::shared_ptr<BitmapImage> BitmapImage::copied(int width, int height, TPixelFormat format) const {
    if (width == this->width() && height == this->height() && format == this->format())
        return adopt(gdi::OwnedObject(gdi::copy_bitmap(m_bitmap.get())));
    std::shared_ptr<BitmapImage> copy = allocate(width, height, format);
    copy->fill_white();
    const int common_width = std::min(width, this->width());
    const int common_height = std::min(height, this->height());
    for (int y = 0; y < common_height; ++y) {
        for (int x = 0; x < common_width; ++x)
            copy->set_rgb(x, y, rgb(x, y));
    }
    return copy;
}

TPixelFormat BitmapImage::format() const {
    return m_pixels.format == gdi::PixelFormat::Mono1 ? pf1bit : pf24bit;
}

COLORREF BitmapImage::pixel(int x, int y) const {
    if (!m_pixels.contains(x, y))
        return CLR_INVALID;
    return gdi::colorref_from_pixel(rgb(x, y));
}

std::vector<std::uint32_t> BitmapImage::rgb_pixels() const {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width()) * std::size_t(height()));
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x)
            pixels.push_back(rgb(x, y));
    }
    return pixels;
}

std::uint32_t BitmapImage::rgb(int x, int y) const {
    assert(m_pixels.contains(x, y));
    if (m_pixels.format == gdi::PixelFormat::Rgb32)
        return m_pixels.row32(y)[x] & white;
    return gdi::bit_at(m_pixels.row(y), x) ? white : 0;
}

void BitmapImage::set_rgb(int x, int y, std::uint32_t rgb) {
    assert(m_pixels.contains(x, y));
    if (m_pixels.format == gdi::PixelFormat::Rgb32) {
        m_pixels.row32(y)[x] = rgb;
        return;
    }
    gdi::set_bit_at(m_pixels.row(y), x, gdi::nearer_white(rgb));
}

void BitmapImage::fill_white() {
    for (int y = 0; y < height(); ++y) {
        if (m_pixels.format == gdi::PixelFormat::Rgb32)
            std::fill_n(m_pixels.row32(y), width(), white);
        else
            std::memset(m_pixels.row(y), 0xFF, row_bytes());
    }
}

std::size_t BitmapImage::row_bytes() const {
    return gdi::row_bytes(m_pixels.format, width());
}

} // namespace vcl

#include "bitmap.h"

#include "colour.h"
#include "device_context.h"
#include "fault.h"

#include <cstring>
#include <new>

namespace gdi::detail {

Bitmap::Storage Bitmap::allocate(std::size_t bytes) {
    Storage storage{Block(std::calloc(bytes + alignment - 1, 1)), nullptr};
    if (storage.block) {
        const auto address = reinterpret_cast<std::uintptr_t>(storage.block.get());
        storage.pixels = static_cast<std::uint8_t*>(storage.block.get()) +
                         ((alignment - address % alignment) % alignment);
    }
    return storage;
}

std::unique_ptr<Bitmap> Bitmap::create(int width, int height, PixelFormat format) {
    if (width < 1 || height < 1 || width > max_dimension || height > max_dimension)
        return nullptr;
    if (pitch_for(width, format) * std::int64_t(height) > max_bytes)
        return nullptr;
    if (allocation_fails(Resource::BitmapPixels))
        return nullptr;
    const std::ptrdiff_t pitch = pitch_for(width, format);
    Storage storage = allocate(std::size_t(pitch * height));
    if (!storage.block)
        return nullptr;
    const PixelView pixels{storage.pixels, pitch, format, width, height};
    return std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap(std::move(storage), pixels));
}

std::unique_ptr<Bitmap> Bitmap::create_default() {
    Storage storage = allocate(2);
    if (!storage.block)
        return nullptr;
    const PixelView pixels{storage.pixels, 2, PixelFormat::Mono1, 1, 1};
    return std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap(std::move(storage), pixels));
}

namespace {

// A new bitmap as the caller's object: a zero width or height gives a 1×1 1-bit bitmap, as the
// platform does (its is a stock object; ours is the caller's, to delete like any other).
HBITMAP make_bitmap(int width, int height, PixelFormat format, const void* bits) {
    if (width < 0 || height < 0)
        return nullptr;
    if (width == 0 || height == 0) {
        width = height = 1;
        format = PixelFormat::Mono1;
        bits = nullptr;
    }
    std::unique_ptr<Bitmap> bitmap = Bitmap::create(width, height, format);
    if (!bitmap)
        return nullptr;
    if (bits) {
        // The initial bits have the same layout as ours: rows padded to an even byte count.
        const PixelView& pixels = bitmap->pixels();
        std::memcpy(pixels.data, bits, std::size_t(pixels.pitch * height));
        if (format == PixelFormat::Rgb32) {
            for (int y = 0; y < height; ++y) {
                std::uint32_t* row = pixels.row32(y);
                for (int x = 0; x < width; ++x)
                    row[x] &= colour_bits;
            }
        }
    }
    return HandleTable::instance().add(Bitmap::kind, std::move(bitmap), Ownership::Caller);
}

} // namespace
} // namespace gdi::detail

namespace gdi {

std::optional<PixelView> bitmap_pixels(HBITMAP handle) {
    const detail::Bitmap* bitmap = detail::find<detail::Bitmap>(handle);
    return bitmap ? std::optional(bitmap->pixels()) : std::nullopt;
}

} // namespace gdi

using namespace gdi::detail;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32))
        return nullptr;
    const auto format = bits_per_pixel == 1 ? gdi::PixelFormat::Mono1 : gdi::PixelFormat::Rgb32;
    return make_bitmap(width, height, format, bits);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    gdi::PixelFormat format = gdi::PixelFormat::Rgb32; // the screen's
    if (dc) {
        const DeviceContext* context = find<DeviceContext>(dc);
        if (!context)
            return nullptr;
        format = context->pixels().format;
    }
    return make_bitmap(width, height, format, nullptr);
}

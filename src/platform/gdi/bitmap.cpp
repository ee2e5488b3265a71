/*
 * Creates bitmaps and hands them out as handles. The public calls check their arguments and reach
 * Bitmap::make, copy_of or over; caller_handle then moves the result into the handle table as the
 * caller's object. Failure travels up as nullptr at every stage. Access to existing pixels comes
 * in two forms: reading leaves pixels shared between copies as they are, while writing first
 * separates them.
 */
#include "bitmap.h"

#include "colour.h"
#include "device_context.h"
#include "fault.h"
#include "rows.h"

#include <cstring>
#include <new>

namespace gdi::detail {

Bitmap::Storage Bitmap::allocate(std::size_t bytes, Contents contents) {
    // The 63 spare bytes leave room to move the start up to the next multiple of 64 wherever the
    // block begins.
    const std::size_t size = bytes + alignment - 1;
    Storage storage{Block(contents == Contents::Zeroed ? std::calloc(size, 1) : std::malloc(size)),
                    nullptr};
    if (storage.block) {
        const auto address = reinterpret_cast<std::uintptr_t>(storage.block.get());
        // An address 16 past a multiple of 64 moves up by 48; the outer remainder turns 64 into 0
        // for one already aligned. The block keeps the original address, which is the one to free.
        storage.pixels = static_cast<std::uint8_t*>(storage.block.get()) +
                         ((alignment - address % alignment) % alignment);
    }
    return storage;
}

// The sides are tested first, so pitch_for never sees a negative width, and the product stays at
// or below 2^26 × 2^24 = 2^50, well within 64 bits.
bool Bitmap::within_limits(int width, int height, PixelFormat format) {
    return width >= 1 && height >= 1 && width <= max_dimension && height <= max_dimension &&
           pitch_for(width, format) * std::int64_t(height) <= max_bytes;
}

std::unique_ptr<Bitmap> Bitmap::make(int width, int height, PixelFormat format, Contents contents) {
    if (!within_limits(width, height, format))
        return nullptr;
    // Consulted after the size check, so a request that is out of range does not reach the fault.
    if (allocation_fails(Resource::BitmapPixels))
        return nullptr;
    const std::ptrdiff_t pitch = pitch_for(width, format);
    Storage storage = allocate(std::size_t(pitch * height), contents);
    if (!storage.block)
        return nullptr;
    const PixelView pixels{storage.pixels, pitch, format, width, height};
    // If the object itself cannot be allocated, the block is still freed by its owner and the
    // caller gets nullptr.
    return std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap(std::move(storage), pixels));
}

std::unique_ptr<Bitmap> Bitmap::create(int width, int height, PixelFormat format) {
    return make(width, height, format, Contents::Zeroed);
}

// One pass over the pixels: the copy itself keeps bits 24 to 31 of colour pixels clear.
std::unique_ptr<Bitmap> Bitmap::create(int width, int height, PixelFormat format,
                                       const void* bits) {
    std::unique_ptr<Bitmap> bitmap = make(width, height, format, Contents::Uninitialised);
    if (!bitmap)
        return nullptr;
    const PixelView& pixels = bitmap->pixels();
    if (format == PixelFormat::Mono1) {
        // Source and destination rows have the same pitch, so one copy covers them all, padding
        // included.
        std::memcpy(pixels.data, bits, std::size_t(pixels.pitch * height));
        return bitmap;
    }
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        copy_colour_bits(source + std::ptrdiff_t(y) * width, width, pixels.row32(y));
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::create_default() {
    // One 1-bit pixel takes a row of two bytes, as pitch_for would give.
    Storage storage = allocate(2, Contents::Zeroed);
    if (!storage.block)
        return nullptr;
    const PixelView pixels{storage.pixels, 2, PixelFormat::Mono1, 1, 1};
    return std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap(std::move(storage), pixels));
}

std::unique_ptr<Bitmap> Bitmap::over(const PixelView& pixels) {
    if (!pixels.data || pixels.format != PixelFormat::Rgb32 ||
        !within_limits(pixels.width, pixels.height, PixelFormat::Rgb32) ||
        pixels.pitch != pitch_for(pixels.width, PixelFormat::Rgb32))
        return nullptr;
    // It allocates no pixels, but fails where any bitmap might, so tests can make it fail.
    if (allocation_fails(Resource::BitmapPixels))
        return nullptr;
    // The empty Storage leaves m_block null: destroying the bitmap frees no pixels, and copy_of
    // sees that it must copy at once.
    return std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap(Storage{}, pixels));
}

HBITMAP caller_handle(std::unique_ptr<Bitmap> bitmap) {
    if (!bitmap)
        return nullptr;
    return HandleTable::instance().add(Bitmap::kind, std::move(bitmap), Ownership::Caller);
}

namespace {

// A new bitmap as the caller's object: a zero width or height gives a 1×1 1-bit bitmap, as the
// platform does (its is a stock object; ours is the caller's, to delete like any other).
HBITMAP make_bitmap(int width, int height, PixelFormat format, const void* bits) {
    if (width < 0 || height < 0)
        return nullptr;
    // Negative sides have failed by now, so 0 × 5 gives the 1×1 bitmap but 0 × -5 gives nullptr.
    // The bits are dropped because they describe another size.
    if (width == 0 || height == 0) {
        width = height = 1;
        format = PixelFormat::Mono1;
        bits = nullptr;
    }
    // The initial bits have the same layout as ours: rows padded to an even byte count.
    return caller_handle(bits ? Bitmap::create(width, height, format, bits)
                              : Bitmap::create(width, height, format));
}

} // namespace
} // namespace gdi::detail

namespace gdi {

HBITMAP copy_bitmap(HBITMAP handle) {
    detail::Bitmap* source = detail::find<detail::Bitmap>(handle);
    if (!source)
        return nullptr;
    // The source is not const here because a pending copy is linked into its list.
    return detail::caller_handle(detail::Bitmap::copy_of(*source));
}

HBITMAP bitmap_over(const PixelView& pixels) {
    return detail::caller_handle(detail::Bitmap::over(pixels));
}

std::optional<PixelView> bitmap_pixels(HBITMAP handle) {
    detail::Bitmap* bitmap = detail::find<detail::Bitmap>(handle);
    // Separation happens on asking for the view, even if nothing is then written.
    return bitmap ? std::optional(bitmap->pixels_to_write()) : std::nullopt;
}

std::optional<PixelView> bitmap_pixels_to_read(HBITMAP handle) {
    const detail::Bitmap* bitmap = detail::find<detail::Bitmap>(handle);
    // For a pending copy this view points into its source's memory.
    return bitmap ? std::optional(bitmap->pixels()) : std::nullopt;
}

HDC context_holding(HBITMAP handle) {
    const detail::Bitmap* bitmap = detail::find<detail::Bitmap>(handle);
    if (!bitmap || !bitmap->m_context)
        return nullptr;
    // The context is looked up again by handle, and its current state is compared because
    // m_context also covers bitmaps held only by another of its states.
    const auto* context = detail::find<detail::DeviceContext>(bitmap->m_context);
    return context && context->state().bitmap == handle ? bitmap->m_context : nullptr;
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
    // Used for a null context only; a handle that finds no context fails. A context that still
    // holds its default 1-bit bitmap gives a 1-bit result.
    gdi::PixelFormat format = gdi::PixelFormat::Rgb32; // the screen's
    if (dc) {
        const DeviceContext* context = find<DeviceContext>(dc);
        if (!context)
            return nullptr;
        format = context->pixels().format;
    }
    return make_bitmap(width, height, format, nullptr);
}

#pragma once

// A bitmap: it owns its pixels, or draws in those of a display, in one of the two formats, top
// row first. Pixel (0, 0) is the top-left one. The pixels of a 32-bit bitmap keep bits 24 to 31
// zero; every writer in this layer keeps them so, and the transfers rely on it.

#include "handle_table.h"
#include "pixel_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace gdi::detail {

class Bitmap final : public Object {
public:
    static constexpr ObjectKind kind = ObjectKind::Bitmap;

    // The largest bitmap made: bigger requests fail rather than overflow or exhaust memory.
    static constexpr int max_dimension = 1 << 24;
    static constexpr std::int64_t max_bytes = std::int64_t(1) << 30;

    // A bitmap of black pixels; nullptr if the size is out of range (each side 1 to
    // max_dimension, at most max_bytes of pixels), memory runs out or the BitmapPixels fault
    // is injected.
    [[nodiscard]] static std::unique_ptr<Bitmap> create(int width, int height, PixelFormat);
    // The same with `bits` in its pixels: rows of pitch_for(width, format) bytes.
    [[nodiscard]] static std::unique_ptr<Bitmap> create(int width, int height, PixelFormat,
                                                        const void* bits);
    // Either, with pixels cleared to black or left as the allocator gives them, for a caller
    // about to write every one.
    enum class Contents : std::uint8_t { Zeroed, Uninitialised };
    [[nodiscard]] static std::unique_ptr<Bitmap> make(int width, int height, PixelFormat, Contents);
    // The 1×1 1-bit bitmap that a memory context starts with. It is part of the context's own
    // allocation, so it consults no fault of its own.
    [[nodiscard]] static std::unique_ptr<Bitmap> create_default();
    // A 32-bit bitmap drawn in place in pixels someone else owns and keeps alive for it (a
    // display's surface); nullptr unless the view is 32-bit, within the size limits and its
    // rows follow each other without padding, as every bitmap's here do. It consults the
    // BitmapPixels fault like any other bitmap.
    [[nodiscard]] static std::unique_ptr<Bitmap> over(const PixelView&);

    // The pixels to read. Those of a copy that is still pending are its source's.
    [[nodiscard]] const PixelView& pixels() const {
        return m_source ? m_source->m_pixels : m_pixels;
    }

    // Copies share their source's pixels until either is written (bitmap_copies.cpp). Its
    // memory is allocated with the copy, so that taking it later cannot fail.
    [[nodiscard]] static std::unique_ptr<Bitmap> copy_of(Bitmap& source);
    // The pixels to write in place: a pending copy takes its source's pixels first, and the
    // copies pending on this bitmap take theirs.
    [[nodiscard]] const PixelView& pixels_to_write();
    // For a writer about to replace every pixel from the ones it reads: the copies pending on
    // this bitmap take their pixels, and the pixels to read are returned; the writer writes
    // pixels_written() and then calls finish_replacing(), after which a pending copy no longer
    // reads its source. Nothing is copied for a pending copy: the writer's one pass makes its
    // pixels.
    [[nodiscard]] PixelView start_replacing();
    [[nodiscard]] const PixelView& pixels_written() const { return m_pixels; }
    void finish_replacing();

    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // The context whose states hold this bitmap, while the table says it is selected (and
    // always, for a context's default bitmap): a bitmap is drawn on by one context at a time.
    HDC m_context = nullptr;

private:
    // Pixels start on a cache line: the row loops move 32 bytes at a time, and from the
    // allocator's 16-byte alignment every other move would straddle two lines. A zeroed block
    // comes from calloc, which hands out fresh pages without writing them, so a large bitmap
    // costs no clearing pass before it is drawn.
    static constexpr std::size_t alignment = 64;
    struct BlockDeleter {
        void operator()(void* block) const { std::free(block); }
    };
    using Block = std::unique_ptr<void, BlockDeleter>;

    // Bytes at `pixels`, inside `block`; both null when memory runs out. Zeroed unless the
    // caller is about to write every one of them.
    struct Storage {
        Block block;
        std::uint8_t* pixels = nullptr;
    };
    [[nodiscard]] static Storage allocate(std::size_t bytes, Contents);
    // Each side 1 to max_dimension, at most max_bytes of pixels.
    [[nodiscard]] static bool within_limits(int width, int height, PixelFormat);

    Bitmap(Storage storage, const PixelView& pixels)
        : m_block(std::move(storage.block)), m_pixels(pixels) {}

    // A pending copy's own pixels take its source's; `this` leaves its source's list.
    void take_own_pixels();
    // The copies pending on this bitmap take their own pixels.
    void release_copies();
    void leave_source();

    Block m_block; // null for pixels owned elsewhere
    PixelView m_pixels;
    // Pending copies form a list on their source, which is never pending itself.
    Bitmap* m_source = nullptr;
    Bitmap* m_first_copy = nullptr;
    Bitmap* m_next_copy = nullptr;
};

// Bytes from one row to the next: 1-bit rows padded to an even number of bytes, as the
// platform's device-dependent bitmaps are; 32-bit rows four bytes a pixel.
constexpr std::ptrdiff_t pitch_for(int width, PixelFormat format) {
    const std::size_t alignment = format == PixelFormat::Mono1 ? 2 : 4;
    return std::ptrdiff_t(base::padded_row_bytes(width, base::bits_per_pixel(format), alignment));
}

// A new bitmap handed to the caller as a handle; nullptr for none.
[[nodiscard]] HBITMAP caller_handle(std::unique_ptr<Bitmap>);

} // namespace gdi::detail

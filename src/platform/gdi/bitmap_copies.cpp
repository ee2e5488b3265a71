// Copies of bitmaps that share their source's pixels until either is written. A picture about
// to be drawn on copies its shared pixels first, and then most often writes every one of them
// (a transfer over the whole picture): a pending copy lets that transfer read the old pixels
// and write the new ones in one pass, instead of a copy and then the transfer. A copy that is
// never written (a picture only read after its copy) never takes memory of its own, so no
// block sits allocated and unwritten, to cost page faults in whoever gets it next.
//
// A pending copy's source is never pending itself: a copy of a pending copy pends on the same
// source.

#include "bitmap.h"
#include "fault.h"

#include <cstring>
#include <new>
#include <utility>

namespace gdi::detail {
namespace {

std::size_t bytes_of(const PixelView& pixels) {
    return std::size_t(pixels.pitch * pixels.height);
}

} // namespace

std::unique_ptr<Bitmap> Bitmap::copy_of(Bitmap& source) {
    const PixelView& from = source.pixels();
    Bitmap& origin = source.m_source ? *source.m_source : source;
    if (!origin.m_block) {
        // Pixels owned elsewhere (a display's) change behind the layer's back: copied now.
        std::unique_ptr<Bitmap> copy =
            make(from.width, from.height, from.format, Contents::Uninitialised);
        if (copy)
            std::memcpy(copy->m_pixels.data, from.data, bytes_of(from));
        return copy;
    }
    // Whether the memory can be had now, where running out is reported; the block waits with
    // the kept ones (pixel_memory.h) for the copy's first write.
    if (allocation_fails(Resource::BitmapPixels))
        return nullptr;
    Storage reserved = allocate(bytes_of(from), Contents::Uninitialised);
    if (!reserved.block)
        return nullptr;
    std::unique_ptr<Bitmap> copy(new (std::nothrow) Bitmap(
        Storage{}, PixelView{nullptr, from.pitch, from.format, from.width, from.height}));
    if (!copy)
        return nullptr;
    copy->m_source = &origin;
    copy->m_next_copy = std::exchange(origin.m_first_copy, copy.get());
    return copy;
}

Bitmap::~Bitmap() {
    leave_source();
    if (!m_first_copy)
        return;
    // The first copy adopts these pixels instead of copying them, and the others pend on it.
    Bitmap* heir = m_first_copy;
    heir->m_source = nullptr;
    heir->m_block = std::move(m_block);
    heir->m_pixels.data = m_pixels.data;
    heir->m_first_copy = std::exchange(heir->m_next_copy, nullptr);
    for (Bitmap* copy = heir->m_first_copy; copy; copy = copy->m_next_copy)
        copy->m_source = heir;
}

const PixelView* Bitmap::pixels_to_write() {
    if (!take_own_pixels() || !release_copies())
        return nullptr;
    return &m_pixels;
}

std::optional<PixelView> Bitmap::start_replacing() {
    if (!release_copies())
        return std::nullopt;
    const PixelView old = pixels();
    if (m_source && !allocate_own())
        return std::nullopt;
    return old;
}

void Bitmap::finish_replacing() {
    leave_source();
}

bool Bitmap::allocate_own() {
    if (m_block)
        return true;
    Storage storage = allocate(bytes_of(m_pixels), Contents::Uninitialised);
    if (!storage.block)
        return false;
    m_block = std::move(storage.block);
    m_pixels.data = storage.pixels;
    return true;
}

bool Bitmap::take_own_pixels() {
    if (!m_source)
        return true;
    if (!allocate_own())
        return false;
    std::memcpy(m_pixels.data, m_source->m_pixels.data, bytes_of(m_pixels));
    leave_source();
    return true;
}

bool Bitmap::release_copies() {
    while (m_first_copy)
        if (!m_first_copy->take_own_pixels())
            return false;
    return true;
}

void Bitmap::leave_source() {
    if (!m_source)
        return;
    Bitmap** link = &m_source->m_first_copy;
    while (*link != this)
        link = &(*link)->m_next_copy;
    *link = m_next_copy;
    m_source = nullptr;
    m_next_copy = nullptr;
}

} // namespace gdi::detail

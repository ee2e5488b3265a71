// Copies of bitmaps that share their source's pixels until either is written. A picture about
// to be drawn on copies its shared pixels first, and then most often writes every one of them
// (a transfer over the whole picture): a pending copy lets that transfer read the old pixels
// and write the new ones in one pass, instead of a copy and then the transfer.
//
// A copy's own memory is allocated when it is made, so every later step only moves pixels or
// pointers and cannot fail. A pending copy's source is never pending itself: a copy of a
// pending copy pends on the same source.

#include "bitmap.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace gdi::detail {

std::unique_ptr<Bitmap> Bitmap::copy_of(Bitmap& source) {
    const PixelView& from = source.pixels();
    std::unique_ptr<Bitmap> copy =
        make(from.width, from.height, from.format, Contents::Uninitialised);
    if (!copy)
        return nullptr;
    Bitmap& origin = source.m_source ? *source.m_source : source;
    if (!origin.m_block) {
        // Pixels owned elsewhere (a display's) change behind the layer's back: copied now.
        std::memcpy(copy->m_pixels.data, from.data, std::size_t(from.pitch * from.height));
        return copy;
    }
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
    std::swap(heir->m_block, m_block);
    heir->m_pixels.data = m_pixels.data;
    heir->m_first_copy = std::exchange(heir->m_next_copy, nullptr);
    for (Bitmap* copy = heir->m_first_copy; copy; copy = copy->m_next_copy)
        copy->m_source = heir;
}

const PixelView& Bitmap::pixels_to_write() {
    take_own_pixels();
    release_copies();
    return m_pixels;
}

PixelView Bitmap::start_replacing() {
    release_copies();
    return pixels();
}

void Bitmap::finish_replacing() {
    leave_source();
}

void Bitmap::take_own_pixels() {
    if (!m_source)
        return;
    const PixelView& from = m_source->m_pixels;
    std::memcpy(m_pixels.data, from.data, std::size_t(from.pitch * from.height));
    leave_source();
}

void Bitmap::release_copies() {
    while (m_first_copy)
        m_first_copy->take_own_pixels();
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

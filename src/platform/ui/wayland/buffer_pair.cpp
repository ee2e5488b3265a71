/*
 * Carves one shared-memory mapping into two equal buffers and keeps a busy flag for each. A caller
 * takes a slot from free_buffer(), draws in it, attaches and commits it, then reports it to
 * committed(). The slot stays out of use until the compositor's release event clears its flag.
 */
#include "buffer_pair.h"

#include <sys/mman.h>
#include <unistd.h>

namespace ui::wayland {
namespace {

// The data pointer is the slot's own busy flag, so a slot must keep its address as long as its
// buffer lives.
const wl_buffer_listener release_listener = {
    [](void* data, wl_buffer*) { *static_cast<bool*>(data) = false; },
};

} // namespace

std::unique_ptr<BufferPair> BufferPair::make(wl_shm* shm, gdi::Size size) {
    if (size.is_empty() || size.width > 1 << 14 || size.height > 1 << 14)
        return nullptr;
    std::unique_ptr<BufferPair> pair(new BufferPair);
    pair->m_size = size;
    const std::size_t pitch = std::size_t(size.width) * 4;
    const std::size_t one = pitch * std::size_t(size.height);
    pair->m_bytes = 2 * one;
    const int fd = memfd_create("transparent-bitmap-frame", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void* all = MAP_FAILED;
    OwnedProxy<wl_shm_pool> pool;
    if (ftruncate(fd, off_t(pair->m_bytes)) == 0) {
        all = mmap(nullptr, pair->m_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        pool.reset(wl_shm_create_pool(shm, fd, int(pair->m_bytes)));
    }
    close(fd); // the mapping and the compositor's pool keep the memory
    if (all == MAP_FAILED || !pool) {
        if (all != MAP_FAILED)
            munmap(all, pair->m_bytes);
        return nullptr;
    }
    // The destructor unmaps from here on, so a buffer that fails below needs no clean-up of its
    // own.
    pair->m_all = all;
    for (int i = 0; i < 2; ++i) {
        Slot& slot = pair->m_slots[i];
        // At 100 by 24 pixels the pitch is 400 bytes and one buffer 9600, so the second starts at
        // byte 9600 of 19200.
        slot.pixels = static_cast<std::uint8_t*>(all) + std::size_t(i) * one;
        slot.buffer.reset(wl_shm_pool_create_buffer(pool.get(), int(std::size_t(i) * one),
                                                    size.width, size.height, int(pitch),
                                                    WL_SHM_FORMAT_XRGB8888));
        if (!slot.buffer)
            return nullptr;
        wl_buffer_add_listener(slot.buffer.get(), &release_listener, &slot.busy);
    }
    return pair;
}

BufferPair::~BufferPair() {
    for (Slot& slot : m_slots)
        slot.buffer.reset();
    if (m_all)
        munmap(m_all, m_bytes);
}

// Taking a slot does not mark it busy: a caller that gives up before committing can be given the
// same one again.
wl_buffer* BufferPair::free_buffer(gdi::PixelView& pixels) {
    for (Slot& slot : m_slots) {
        if (!slot.busy) {
            pixels = {slot.pixels, std::ptrdiff_t(m_size.width) * 4, gdi::PixelFormat::Rgb32,
                      m_size.width, m_size.height};
            return slot.buffer.get();
        }
    }
    return nullptr;
}

void BufferPair::committed(wl_buffer* buffer) {
    for (Slot& slot : m_slots) {
        if (slot.buffer.get() == buffer)
            slot.busy = true;
    }
}

} // namespace ui::wayland

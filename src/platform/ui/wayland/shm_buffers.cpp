/*
 * Lays two equal pixel slots end to end in one memory file and gives each to the compositor as a
 * wl_buffer. make() maps the file twice: once whole, for copying between slots, and once as the
 * view, which covers a single slot. After a commit, take_view() copies the drawn rectangles to the
 * other slot and remaps the view onto it at the same address. A slot's busy flag is cleared by the
 * compositor's release event, which swap_after_commit() waits for before it lets take_view() write
 * there.
 */
#include "shm_buffers.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace ui::wayland {
namespace {

// The second slot is mapped at offset m_slot_bytes, and mmap takes only page-aligned offsets. With
// 4096-byte pages, 4097 bytes become 8192 and 4096 stay as they are.
std::size_t whole_pages(std::size_t bytes) {
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

const wl_buffer_listener buffer_listener = {
    [](void* data, wl_buffer* buffer) {
        // The address of the slot's busy flag, given in make(). It holds because the slots live in
        // a heap object that cannot be copied.
        auto* busy = static_cast<bool*>(data);
        *busy = false;
        (void)buffer;
    },
};

} // namespace

std::unique_ptr<ShmBuffers> ShmBuffers::make(wl_shm* shm, gdi::Size size) {
    if (size.width <= 0 || size.height <= 0 || size.width > 1 << 14 || size.height > 1 << 14)
        return nullptr;
    // An early return below destroys the half-made object; its destructor releases what was set,
    // going by the -1 and null defaults.
    std::unique_ptr<ShmBuffers> buffers(new ShmBuffers);
    const std::size_t pitch = std::size_t(size.width) * 4;
    buffers->m_slot_bytes = whole_pages(pitch * std::size_t(size.height));
    const std::size_t total = 2 * buffers->m_slot_bytes;
    buffers->m_fd = memfd_create("transparent-bitmap-surface", MFD_CLOEXEC);
    // The grown file reads as zeros, so both slots start with the same picture, which copying just
    // the drawn rectangles relies on.
    if (buffers->m_fd < 0 || ftruncate(buffers->m_fd, off_t(total)) != 0)
        return nullptr;
    void* all = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, buffers->m_fd, 0);
    if (all == MAP_FAILED)
        return nullptr;
    buffers->m_all = static_cast<std::uint8_t*>(all);
    // The view starts on slot 0, in step with m_current.
    void* view =
        mmap(nullptr, buffers->m_slot_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, buffers->m_fd, 0);
    if (view == MAP_FAILED)
        return nullptr;
    buffers->m_view_pages = static_cast<std::uint8_t*>(view);
    buffers->m_view = {buffers->m_view_pages, std::ptrdiff_t(pitch), gdi::PixelFormat::Rgb32,
                       size.width, size.height};

    // The pool proxy goes when make() returns; by the protocol, buffers made from it keep its
    // memory.
    OwnedProxy<wl_shm_pool> pool(wl_shm_create_pool(shm, buffers->m_fd, int(total)));
    if (!pool)
        return nullptr;
    for (int slot = 0; slot < 2; ++slot) {
        Slot& s = buffers->m_slots[slot];
        s.buffer.reset(
            wl_shm_pool_create_buffer(pool.get(), int(std::size_t(slot) * buffers->m_slot_bytes),
                                      size.width, size.height, int(pitch), WL_SHM_FORMAT_XRGB8888));
        if (!s.buffer)
            return nullptr;
        wl_buffer_add_listener(s.buffer.get(), &buffer_listener, &s.busy);
    }
    return buffers;
}

ShmBuffers::~ShmBuffers() {
    for (Slot& slot : m_slots)
        slot.buffer.reset();
    if (m_view_pages)
        munmap(m_view_pages, m_slot_bytes);
    if (m_all)
        munmap(m_all, 2 * m_slot_bytes);
    if (m_fd >= 0)
        close(m_fd);
}

std::uint8_t* ShmBuffers::slot_pixels(int slot) const {
    return m_all + std::size_t(slot) * m_slot_bytes;
}

// The other buffer is brought up to what was just committed, then mapped in the view's place:
// its pages replace the view's at the same addresses.
void ShmBuffers::take_view(std::span<const gdi::Rect> drawn) {
    const int next = 1 - m_current;
    const std::uint8_t* from = slot_pixels(m_current);
    std::uint8_t* to = slot_pixels(next);
    const gdi::Rect area{0, 0, m_view.width, m_view.height};
    for (const gdi::Rect& rect : drawn) {
        const gdi::Rect r = rect.intersected(area);
        for (int y = r.y; y < r.bottom(); ++y) {
            // At a pitch of 400 bytes, x 10 and y 3 give 3 * 400 + 10 * 4 = 1240.
            const std::size_t at =
                std::size_t(y) * std::size_t(m_view.pitch) + std::size_t(r.x) * 4;
            std::memcpy(to + at, from + at, std::size_t(r.width) * 4);
        }
    }
    void* view = mmap(m_view_pages, m_slot_bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED,
                      m_fd, off_t(std::size_t(next) * m_slot_bytes));
    if (view == MAP_FAILED)
        return; // the view stays on the committed buffer, which still holds the picture
    // Changed only after the mapping succeeds, so that current() names the slot the view shows.
    m_current = next;
}

} // namespace ui::wayland

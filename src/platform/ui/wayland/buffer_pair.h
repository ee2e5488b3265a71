#pragma once

// Two shared-memory buffers of one size for a small surface that is drawn whole each time it
// changes (the frame's title bar): the next drawing goes into whichever one the compositor
// does not hold.

#include "owned_proxy.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/pixel_view.h"

#include <memory>
#include <wayland-client.h>

namespace ui::wayland {

class BufferPair {
public:
    // Buffers of `size` device pixels, 32 bits each; null if memory or the pool fails.
    [[nodiscard]] static std::unique_ptr<BufferPair> make(wl_shm*, gdi::Size);
    ~BufferPair();
    BufferPair(const BufferPair&) = delete;
    BufferPair& operator=(const BufferPair&) = delete;

    [[nodiscard]] gdi::Size size() const { return m_size; }
    // The pixels of a buffer the compositor does not hold, to draw in; null when it holds both.
    [[nodiscard]] wl_buffer* free_buffer(gdi::PixelView& pixels);
    // The buffer is attached and committed: it is the compositor's until it lets it go.
    void committed(wl_buffer*);

private:
    struct Slot {
        OwnedProxy<wl_buffer> buffer;
        std::uint8_t* pixels = nullptr;
        bool busy = false;
    };

    BufferPair() = default;

    gdi::Size m_size;
    void* m_all = nullptr;
    std::size_t m_bytes = 0;
    Slot m_slots[2];
};

} // namespace ui::wayland

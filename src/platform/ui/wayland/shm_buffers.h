#pragma once

// Two shared-memory buffers of one size, for a surface that is drawn in place: the window
// system draws in one while the compositor may still read the other.
//
// What is drawn in is one fixed range of addresses, the view, so that whoever draws need not
// be told of a swap: after a buffer is committed, the rectangles just drawn are copied into the
// other buffer, which then takes the view's place (its pages are mapped over the view's). Both
// buffers thus hold the same picture whenever drawing starts.

#include "owned_proxy.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/pixel_view.h"

#include <cstddef>
#include <memory>
#include <span>
#include <wayland-client.h>

namespace ui::wayland {

class ShmBuffers {
public:
    // Buffers of `size` device pixels; null if memory or the compositor's pool fails.
    [[nodiscard]] static std::unique_ptr<ShmBuffers> make(wl_shm*, gdi::Size);
    ~ShmBuffers();
    ShmBuffers(const ShmBuffers&) = delete;
    ShmBuffers& operator=(const ShmBuffers&) = delete;

    [[nodiscard]] const gdi::PixelView& view() const { return m_view; }
    [[nodiscard]] gdi::Size size() const { return {m_view.width, m_view.height}; }

    // The buffer the view shows, to attach and commit.
    [[nodiscard]] wl_buffer* current() const { return m_slots[m_current].buffer.get(); }
    // Called once the current buffer is committed: the other one takes the view's place once
    // the compositor has let it go, which `wait_for_release` is asked to bring about (it
    // returns false when no release can come). Until then the view stays on the committed one.
    void swap_after_commit(std::span<const gdi::Rect> drawn, const auto& wait_for_release) {
        Slot& next = m_slots[1 - m_current];
        m_slots[m_current].busy = true;
        while (next.busy && wait_for_release()) {
        }
        if (!next.busy)
            take_view(drawn);
    }

private:
    struct Slot {
        OwnedProxy<wl_buffer> buffer;
        bool busy = false;
    };

    ShmBuffers() = default;
    void take_view(std::span<const gdi::Rect> drawn);
    [[nodiscard]] std::uint8_t* slot_pixels(int slot) const;
    static void released(void* data, wl_buffer*);

    int m_fd = -1;
    std::uint8_t* m_all = nullptr; // both buffers, one after the other
    std::size_t m_slot_bytes = 0;  // a buffer's bytes, rounded up to whole pages
    std::uint8_t* m_view_pages = nullptr;
    gdi::PixelView m_view;
    Slot m_slots[2];
    int m_current = 0;
};

} // namespace ui::wayland

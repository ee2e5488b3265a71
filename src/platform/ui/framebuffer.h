#pragma once

// The pixels of one top-level window's client area: a 32-bit bitmap selected into a memory
// context, which every paint of the window's tree draws through and the backend presents
// from. Where the display shares its surface, the bitmap is drawn in place in it, and
// presenting copies nothing; otherwise the bitmap has pixels of its own. It always holds at
// least one pixel, so the context stays valid at any window size.

#include "backend.h"
#include "geometry.h"
#include "platform/gdi/owned_handles.h"
#include "platform/gdi/pixel_view.h"

#include <optional>

namespace ui {

class Framebuffer {
public:
    // Pixels of `size`: the surface, where the display gives one of that size, else pixels of
    // its own. A new surface is cleared, whatever the display left in it. False if the graphics
    // layer could not make the context or the bitmap; the previous pixels then stay, unless
    // they were a surface that the display has replaced, which is never drawn in again.
    [[nodiscard]] bool resize(Size, const std::optional<Surface>&);
    // Whether resize() would keep the pixels as they are.
    [[nodiscard]] bool is_current(Size, const std::optional<Surface>&) const;

    [[nodiscard]] HDC dc() const { return m_dc.get(); }
    [[nodiscard]] const gdi::PixelView& pixels() const { return m_pixels; }
    [[nodiscard]] Size size() const { return {m_pixels.width, m_pixels.height}; }
    [[nodiscard]] bool is_surface() const { return m_surface.has_value(); }

private:
    [[nodiscard]] bool select(gdi::OwnedObject bitmap);
    void let_go_of_surface();

    // Declared before the context, so the context is deleted first and lets go of it.
    gdi::OwnedObject m_bitmap;
    gdi::OwnedDC m_dc;
    HGDIOBJ m_context_bitmap = nullptr; // the context's own, selected before any of ours
    gdi::PixelView m_pixels;
    std::optional<std::uint64_t> m_surface; // the serial of the surface drawn in
};

} // namespace ui

#pragma once

// The pixels of one top-level window's client area: a 32-bit bitmap selected into a memory
// context, which every paint of the window's tree draws through and the backend presents
// from. It always holds at least one pixel, so the context stays valid at any window size.

#include "gdi_handles.h"
#include "geometry.h"
#include "platform/gdi/pixel_view.h"

namespace ui {

class Framebuffer {
public:
    // False if the graphics layer could not make the context or the bitmap; the previous
    // pixels then stay.
    [[nodiscard]] bool resize(Size);

    [[nodiscard]] HDC dc() const { return m_dc.get(); }
    [[nodiscard]] const gdi::PixelView& pixels() const { return m_pixels; }
    [[nodiscard]] Size size() const { return {m_pixels.width, m_pixels.height}; }

private:
    // Declared before the context, so the context is deleted first and lets go of it.
    OwnedObject m_bitmap;
    OwnedDC m_dc;
    gdi::PixelView m_pixels;
};

} // namespace ui

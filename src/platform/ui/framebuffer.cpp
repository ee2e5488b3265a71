#include "framebuffer.h"

#include "platform/gdi/bitmap_pixels.h"

#include <algorithm>
#include <cstring>

namespace ui {
namespace {

bool fits(const std::optional<Surface>& surface, Size size) {
    return surface && Size{surface->pixels.width, surface->pixels.height} == size;
}

} // namespace

bool Framebuffer::is_current(Size size, const std::optional<Surface>& surface) const {
    size = at_least_a_pixel(size);
    if (!m_dc || this->size() != size)
        return false;
    return fits(surface, size) ? m_surface == surface->serial : !m_surface;
}

bool Framebuffer::resize(Size size, const std::optional<Surface>& surface) {
    size = at_least_a_pixel(size);
    if (is_current(size, surface))
        return true;
    if (m_surface && (!surface || surface->serial != *m_surface))
        let_go_of_surface();
    if (!m_dc) {
        m_dc.reset(CreateCompatibleDC(nullptr));
        if (!m_dc)
            return false;
    }
    if (fits(surface, size)) {
        if (select(gdi::OwnedObject(gdi::bitmap_over(surface->pixels)))) {
            std::memset(m_pixels.data, 0, std::size_t(m_pixels.pitch) * std::size_t(size.height));
            m_surface = surface->serial;
            return true;
        }
    }
    if (!select(gdi::OwnedObject(CreateBitmap(size.width, size.height, 1, 32, nullptr))))
        return false;
    m_surface.reset();
    return true;
}

bool Framebuffer::select(gdi::OwnedObject bitmap) {
    if (!bitmap)
        return false;
    const std::optional<gdi::PixelView> pixels = gdi::bitmap_pixels(bitmap.get());
    if (!pixels)
        return false;
    const HGDIOBJ previous = SelectObject(m_dc.get(), bitmap.get());
    if (!previous)
        return false;
    if (!m_bitmap)
        m_context_bitmap = previous;
    // The previous bitmap is no longer selected, so it can go.
    m_bitmap = std::move(bitmap);
    m_pixels = *pixels;
    return true;
}

// The display may have freed a surface it replaced already: the bitmap over it goes at once,
// and the context draws in its own 1×1 bitmap until another is selected.
void Framebuffer::let_go_of_surface() {
    SelectObject(m_dc.get(), m_context_bitmap);
    m_bitmap.reset();
    m_pixels = {};
    m_surface.reset();
}

} // namespace ui

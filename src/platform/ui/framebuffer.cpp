#include "framebuffer.h"

#include "platform/gdi/extensions.h"

#include <algorithm>

namespace ui {

bool Framebuffer::resize(Size size) {
    size = {std::max(size.width, 1), std::max(size.height, 1)};
    if (m_dc && this->size() == size)
        return true;
    if (!m_dc) {
        m_dc.reset(CreateCompatibleDC(nullptr));
        if (!m_dc)
            return false;
    }
    OwnedObject bitmap(CreateBitmap(size.width, size.height, 1, 32, nullptr));
    if (!bitmap)
        return false;
    const std::optional<gdi::PixelView> pixels = gdi::bitmap_pixels(bitmap.get());
    if (!pixels || !SelectObject(m_dc.get(), bitmap.get()))
        return false;
    // The previous bitmap is no longer selected, so it can go.
    m_bitmap = std::move(bitmap);
    m_pixels = *pixels;
    return true;
}

} // namespace ui

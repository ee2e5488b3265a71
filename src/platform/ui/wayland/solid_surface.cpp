/*
 * Shows one colour on a surface by stretching a single pixel or by filling a buffer of the full
 * size. make() settles which: with a viewporter it creates the one-pixel buffer there and then,
 * otherwise the first place() makes one. place() leaves its requests pending until the caller
 * commits, after which window_committed() drops the replaced buffer.
 */
#include "solid_surface.h"

#include "viewporter-client-protocol.h"
#include "written_buffer.h"

#include <algorithm>
#include <utility>

namespace ui::wayland {

std::unique_ptr<SolidSurface> SolidSurface::make(const Globals& globals, std::uint32_t argb,
                                                 wl_surface* parent) {
    std::unique_ptr<SolidSurface> solid(new SolidSurface(globals, argb));
    solid->m_surface.reset(wl_compositor_create_surface(globals.compositor()));
    if (!solid->m_surface)
        return nullptr;
    if (parent) {
        solid->m_subsurface.reset(wl_subcompositor_get_subsurface(globals.subcompositor(),
                                                                  solid->m_surface.get(), parent));
        if (!solid->m_subsurface)
            return nullptr;
    }
    if (globals.viewporter()) {
        solid->m_viewport.reset(
            wp_viewporter_get_viewport(globals.viewporter(), solid->m_surface.get()));
        solid->m_buffer = solid->filled_buffer({1, 1});
        if (!solid->m_viewport || !solid->m_buffer)
            return nullptr;
    }
    return solid;
}

// The viewport and subsurface belong to the surface, so they go before it; the buffers are members
// and outlast all three.
SolidSurface::~SolidSurface() {
    m_viewport.reset();
    m_subsurface.reset();
    m_surface.reset();
}

OwnedProxy<wl_buffer> SolidSurface::filled_buffer(gdi::Size pixels) const {
    // Shared-memory pixels are premultiplied by their alpha.
    const std::uint32_t alpha = m_argb >> 24;
    // For 0x80FF0000 alpha is 128 and red becomes 255 * 128 / 255 = 128, so the pixel is
    // 0x80800000.
    const auto channel = [&](int shift) { return ((m_argb >> shift) & 0xFF) * alpha / 255; };
    const std::uint32_t pixel = alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    return make_written_buffer(m_globals.shm(), pixels, "transparent-bitmap-frame",
                               [&](const gdi::PixelView& view) {
                                   for (int y = 0; y < view.height; ++y)
                                       std::fill_n(view.row32(y), view.width, pixel);
                               });
}

bool SolidSurface::place(const gdi::Rect& rect, int scale) {
    wl_surface* surface = m_surface.get();
    // Committing a null buffer unmaps the surface. Clearing m_rect makes the next non-empty call
    // attach a buffer again, even at the former size.
    if (rect.is_empty()) {
        wl_surface_attach(surface, nullptr, 0, 0);
        m_rect = {};
        return true;
    }
    if (m_subsurface)
        wl_subsurface_set_position(m_subsurface.get(), rect.x, rect.y);
    const bool resized = rect.size() != m_rect.size() || scale != m_scale;
    // A mere move needs no new buffer or damage: the subsurface position set above is enough.
    if (!resized && !m_rect.is_empty()) {
        m_rect = rect;
        return true;
    }
    if (m_viewport) {
        wp_viewport_set_destination(m_viewport.get(), rect.width, rect.height);
    } else {
        // Without a viewport the buffer must have the real pixel size: 200 by 30 units at scale 2
        // takes 400 by 60 pixels.
        OwnedProxy<wl_buffer> buffer = filled_buffer({rect.width * scale, rect.height * scale});
        // m_rect and m_scale still hold the old placement, so a repeated call tries again.
        if (!buffer)
            return false;
        m_retired = std::exchange(m_buffer, std::move(buffer));
        wl_surface_set_buffer_scale(surface, scale);
    }
    wl_surface_attach(surface, m_buffer.get(), 0, 0);
    wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
    m_rect = rect;
    m_scale = scale;
    return true;
}

// Needs a surface made with a parent, since the order is a property of the subsurface.
void SolidSurface::place_below(wl_surface* sibling) {
    wl_subsurface_place_below(m_subsurface.get(), sibling);
}

} // namespace ui::wayland

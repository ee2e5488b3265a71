#pragma once

// A surface of one colour and any size: where the compositor scales buffers (wp_viewporter) it
// is one pixel stretched over the size, else a buffer of the whole size, made anew when the
// size changes. Made with a parent it is a subsurface placed against it, whose state (like any
// synchronised subsurface's) shows at the parent's next commit; without one it is for a role
// of the caller's.

#include "globals.h"
#include "owned_proxy.h"

#include <cstdint>
#include <memory>

namespace ui::wayland {

class SolidSurface {
public:
    // `argb`: 0xAARRGGBB, not premultiplied; 0 is wholly transparent. Null if the compositor
    // gives no surface or memory fails.
    [[nodiscard]] static std::unique_ptr<SolidSurface> make(const Globals&, std::uint32_t argb,
                                                            wl_surface* parent = nullptr);
    ~SolidSurface();
    SolidSurface(const SolidSurface&) = delete;
    SolidSurface& operator=(const SolidSurface&) = delete;

    [[nodiscard]] wl_surface* surface() const { return m_surface.get(); }
    // Covers `rect` of the parent (a surface without one takes its size only), in the
    // compositor's units, at `scale` pixels a unit; an empty rectangle hides it. False if a
    // buffer of the size cannot be made. Shows at the surface's next commit, the caller's.
    bool place(const gdi::Rect& rect, int scale);
    void hide() { (void)place({}, m_scale); }
    // What shows it was committed, with its parent's commit where it has one: a buffer the
    // commit replaced can go.
    void window_committed() { m_retired.reset(); }
    // Below `sibling` (the parent or another of its subsurfaces).
    void place_below(wl_surface* sibling);

private:
    SolidSurface(const Globals& globals, std::uint32_t argb) : m_globals(globals), m_argb(argb) {}
    [[nodiscard]] OwnedProxy<wl_buffer> filled_buffer(gdi::Size pixels) const;

    const Globals& m_globals;
    std::uint32_t m_argb;
    OwnedProxy<wl_surface> m_surface;
    OwnedProxy<wl_subsurface> m_subsurface;
    OwnedProxy<wp_viewport> m_viewport; // null where buffers cannot be scaled
    OwnedProxy<wl_buffer> m_buffer;
    OwnedProxy<wl_buffer> m_retired; // replaced, shown until the next commit
    gdi::Rect m_rect;
    int m_scale = 0;
};

} // namespace ui::wayland

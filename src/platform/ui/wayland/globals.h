#pragma once

// The compositor's global objects the backend binds: where surfaces and subsurfaces come from,
// the shell that makes them windows, shared memory for their pixels, the scaling of buffers
// where offered, the seat's input, and the outputs with their scale factors.

#include "owned_proxy.h"
#include "platform/gdi/geometry.h"

#include <cstdint>
#include <list>
#include <memory>
#include <wayland-client.h>

namespace ui::wayland {

struct Output {
    OwnedProxy<wl_output> proxy;
    std::uint32_t name = 0;
    int scale = 1;
    gdi::Size mode; // device pixels
};

class Globals {
public:
    // Binds what the compositor offers, waiting for its answers. Null when the connection
    // fails meanwhile.
    [[nodiscard]] static std::unique_ptr<Globals> bind(wl_display*);
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    [[nodiscard]] wl_compositor* compositor() const { return m_compositor.get(); }
    [[nodiscard]] wl_subcompositor* subcompositor() const { return m_subcompositor.get(); }
    [[nodiscard]] xdg_wm_base* shell() const { return m_shell.get(); }
    [[nodiscard]] wl_shm* shm() const { return m_shm.get(); }
    // Null where the compositor cannot scale buffers.
    [[nodiscard]] wp_viewporter* viewporter() const { return m_viewporter.get(); }
    // A new binding of the seat, for a listener to be added before anything is read from the
    // compositor again; null when there is no seat.
    [[nodiscard]] wl_seat* bind_seat() const;
    [[nodiscard]] bool has_xrgb() const { return m_has_xrgb; }

    // The largest scale of any output: where a new window opens is the compositor's choice.
    [[nodiscard]] int largest_scale() const;
    // The first output's size in the compositor's units; a guess of 1024 by 768 without one.
    [[nodiscard]] gdi::Size logical_output_size() const;
    [[nodiscard]] const Output* find(const wl_output*) const;

private:
    Globals() = default;
    static void global(void*, wl_registry*, std::uint32_t, const char*, std::uint32_t);
    static void global_remove(void*, wl_registry*, std::uint32_t);

    OwnedProxy<wl_registry> m_registry;
    OwnedProxy<wl_compositor> m_compositor;
    OwnedProxy<wl_subcompositor> m_subcompositor;
    OwnedProxy<xdg_wm_base> m_shell;
    OwnedProxy<wl_shm> m_shm;
    OwnedProxy<wp_viewporter> m_viewporter;
    std::uint32_t m_seat_name = 0;
    std::uint32_t m_seat_version = 0; // 0 without a seat
    std::list<Output> m_outputs;      // listened to: their addresses stay
    bool m_has_xrgb = false;
};

} // namespace ui::wayland

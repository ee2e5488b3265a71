#pragma once

// Ownership of the libraries' objects: each kind is destroyed by its own function, named once
// here, so that no path forgets one. The client library's requests are inline functions of
// its headers, so its proxies have one deleter with an overload a kind (owned_proxy.cpp);
// the other libraries' exported functions are named as the deleter's argument.

#include <memory>

struct wl_buffer;
struct wl_compositor;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_shm_pool;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;

namespace ui::wayland {

template <auto destroy>
struct Destroyer {
    template <typename T>
    void operator()(T* object) const {
        destroy(object);
    }
};

template <typename T, auto destroy>
using Owned = std::unique_ptr<T, Destroyer<destroy>>;

// Pointer, keyboard and seat are released (a request of their own), the others destroyed.
struct ProxyDeleter {
    void operator()(wl_buffer*) const;
    void operator()(wl_compositor*) const;
    void operator()(wl_keyboard*) const;
    void operator()(wl_output*) const;
    void operator()(wl_pointer*) const;
    void operator()(wl_registry*) const;
    void operator()(wl_seat*) const;
    void operator()(wl_shm*) const;
    void operator()(wl_shm_pool*) const;
    void operator()(wl_subcompositor*) const;
    void operator()(wl_subsurface*) const;
    void operator()(wl_surface*) const;
    void operator()(wp_viewport*) const;
    void operator()(wp_viewporter*) const;
    void operator()(xdg_surface*) const;
    void operator()(xdg_toplevel*) const;
    void operator()(xdg_wm_base*) const;
};

template <typename T>
using OwnedProxy = std::unique_ptr<T, ProxyDeleter>;

} // namespace ui::wayland

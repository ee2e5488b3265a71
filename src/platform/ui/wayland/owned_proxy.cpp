/*
 * Destroys each kind of client library proxy by the function that belongs to it, with the overload
 * chosen by the pointer's type. The bodies stand here so that the header gets by with forward
 * declarations. They are reached through unique_ptr, which skips the deleter when it holds null.
 */
#include "owned_proxy.h"

#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

namespace ui::wayland {

void ProxyDeleter::operator()(wl_buffer* buffer) const {
    wl_buffer_destroy(buffer);
}
void ProxyDeleter::operator()(wl_compositor* compositor) const {
    wl_compositor_destroy(compositor);
}
// Release tells the compositor that the device object is finished with; plain destruction would
// free the client's side only.
void ProxyDeleter::operator()(wl_keyboard* keyboard) const {
    wl_keyboard_release(keyboard);
}
void ProxyDeleter::operator()(wl_output* output) const {
    wl_output_destroy(output);
}
void ProxyDeleter::operator()(wl_pointer* pointer) const {
    wl_pointer_release(pointer);
}
void ProxyDeleter::operator()(wl_registry* registry) const {
    wl_registry_destroy(registry);
}
void ProxyDeleter::operator()(wl_seat* seat) const {
    // The release request came with version 5 of the seat. One bound at 4 must not send it and is
    // only destroyed locally.
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
}
void ProxyDeleter::operator()(wl_shm* shm) const {
    wl_shm_destroy(shm);
}
// A pool may go before the buffers made from it: the compositor keeps the memory until they are
// gone too.
void ProxyDeleter::operator()(wl_shm_pool* pool) const {
    wl_shm_pool_destroy(pool);
}
void ProxyDeleter::operator()(wl_subcompositor* subcompositor) const {
    wl_subcompositor_destroy(subcompositor);
}
void ProxyDeleter::operator()(wl_subsurface* subsurface) const {
    wl_subsurface_destroy(subsurface);
}
void ProxyDeleter::operator()(wl_surface* surface) const {
    wl_surface_destroy(surface);
}
void ProxyDeleter::operator()(wp_viewport* viewport) const {
    wp_viewport_destroy(viewport);
}
void ProxyDeleter::operator()(wp_viewporter* viewporter) const {
    wp_viewporter_destroy(viewporter);
}
void ProxyDeleter::operator()(xdg_surface* surface) const {
    xdg_surface_destroy(surface);
}
// The shell wants this role object destroyed before its xdg_surface, an order the owners of the
// two must keep.
void ProxyDeleter::operator()(xdg_toplevel* toplevel) const {
    xdg_toplevel_destroy(toplevel);
}
void ProxyDeleter::operator()(xdg_wm_base* shell) const {
    xdg_wm_base_destroy(shell);
}

} // namespace ui::wayland

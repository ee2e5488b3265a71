/*
 * Finds the compositor's global objects through its registry and keeps one binding of each kind
 * the backend uses, and a list of all outputs. bind() adds the registry listener and waits for two
 * round trips, in which global() binds what is announced and the listeners above it fill in
 * scales, modes and the pixel format. The registry listener stays in place, so outputs can still
 * come and go whenever events are dispatched later. The seat is the exception: only its name and
 * version are noted, and bind_seat() makes the binding when asked.
 */
#include "globals.h"

#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <algorithm>
#include <string_view>

namespace ui::wayland {
namespace {

// Version 2 brings an output's scale; the seat's 5 brings key repeat and releasing requests.
constexpr std::uint32_t output_version = 2;
constexpr std::uint32_t wanted_seat_version = 5;
constexpr std::uint32_t compositor_version = 4;
constexpr std::uint32_t shell_version = 3;

// Binds at the lower of the two versions: asking for more than is offered is a protocol error, and
// the wanted version caps which events can arrive. An output offered at version 4 is bound at 2.
template <typename T>
T* bind_global(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
               std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

const wl_output_listener output_listener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, const char*, const char*, std::int32_t) {},
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
           std::int32_t) {
            // A compositor may also announce modes that are not in use; only the current one
            // counts for the output's size.
            if (flags & WL_OUTPUT_MODE_CURRENT)
                static_cast<Output*>(data)->mode = {width, height};
        },
    .done = [](void*, wl_output*) {},
    .scale = [](void* data, wl_output*,
                std::int32_t factor) { static_cast<Output*>(data)->scale = std::max(1, factor); },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

// The data pointer here is the flag itself, not the Globals object that holds it.
const wl_shm_listener shm_listener = {
    .format =
        [](void* data, wl_shm*, std::uint32_t format) {
            if (format == WL_SHM_FORMAT_XRGB8888)
                *static_cast<bool*>(data) = true;
        },
};

// A client that does not answer the shell's pings is taken to hang.
const xdg_wm_base_listener shell_listener = {
    .ping = [](void*, xdg_wm_base* shell,
               std::uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

} // namespace

// Called for each global announced. For single objects the first one offered is kept and later
// ones of the same interface are passed over; outputs are all collected.
void Globals::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto& self = *static_cast<Globals*>(data);
    const std::string_view offered = interface;
    if (offered == wl_compositor_interface.name && !self.m_compositor) {
        self.m_compositor.reset(bind_global<wl_compositor>(registry, name, wl_compositor_interface,
                                                           version, compositor_version));
    } else if (offered == wl_shm_interface.name && !self.m_shm) {
        self.m_shm.reset(bind_global<wl_shm>(registry, name, wl_shm_interface, version, 1));
        wl_shm_add_listener(self.m_shm.get(), &shm_listener, &self.m_has_xrgb);
    } else if (offered == wl_seat_interface.name && self.m_seat_version == 0) {
        // Version 0 stands for no seat, so this also keeps a second seat from replacing the first.
        self.m_seat_name = name;
        self.m_seat_version = std::min(version, wanted_seat_version);
    } else if (offered == wl_output_interface.name) {
        // The entry goes into the list before its listener is added, because the listener is given
        // the entry's final address.
        Output& output = self.m_outputs.emplace_back();
        output.name = name;
        output.proxy.reset(
            bind_global<wl_output>(registry, name, wl_output_interface, version, output_version));
        wl_output_add_listener(output.proxy.get(), &output_listener, &output);
    } else if (offered == wl_subcompositor_interface.name && !self.m_subcompositor) {
        self.m_subcompositor.reset(
            bind_global<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1));
    } else if (offered == xdg_wm_base_interface.name && !self.m_shell) {
        self.m_shell.reset(bind_global<xdg_wm_base>(registry, name, xdg_wm_base_interface, version,
                                                    shell_version));
        xdg_wm_base_add_listener(self.m_shell.get(), &shell_listener, nullptr);
    } else if (offered == wp_viewporter_interface.name && !self.m_viewporter) {
        self.m_viewporter.reset(
            bind_global<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1));
    }
}

// The name is the registry's number for the object. Only outputs are dropped; a number that
// matches none of them changes nothing. Erasing the entry destroys its proxy too, so no later
// event reaches the freed address.
void Globals::global_remove(void* data, wl_registry*, std::uint32_t name) {
    auto& self = *static_cast<Globals*>(data);
    self.m_outputs.remove_if([name](const Output& output) { return output.name == name; });
}

std::unique_ptr<Globals> Globals::bind(wl_display* display) {
    std::unique_ptr<Globals> globals(new Globals);
    globals->m_registry.reset(wl_display_get_registry(display));
    if (!globals->m_registry)
        return nullptr;
    // Static because the client library keeps a pointer to the listener rather than a copy. The
    // data pointer is the heap object, whose address stays the same when the unique_ptr is
    // returned.
    static const wl_registry_listener listener = {&Globals::global, &Globals::global_remove};
    wl_registry_add_listener(globals->m_registry.get(), &listener, globals.get());
    // The first answer tells of the globals, the second of what each bound one says of itself.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0)
        return nullptr;
    return globals;
}

Globals::~Globals() = default;

// Each call makes a separate proxy, which the caller must own. The stored version is already the
// lower of offered and wanted, so it serves as both arguments.
wl_seat* Globals::bind_seat() const {
    if (m_seat_version == 0)
        return nullptr;
    return bind_global<wl_seat>(m_registry.get(), m_seat_name, wl_seat_interface, m_seat_version,
                                m_seat_version);
}

// Starts at 1, which is also the answer without outputs.
int Globals::largest_scale() const {
    int scale = 1;
    for (const Output& output : m_outputs)
        scale = std::max(scale, output.scale);
    return scale;
}

gdi::Size Globals::logical_output_size() const {
    for (const Output& output : m_outputs) {
        // Outputs that have not told their mode yet are passed over. A mode of 3840 by 2160 at
        // scale 2 gives 1920 by 1080.
        if (output.mode.width > 0 && output.mode.height > 0)
            return {output.mode.width / output.scale, output.mode.height / output.scale};
    }
    return {1024, 768};
}

// Null for an output that is not, or no longer, in the list. The pointer returned is good until
// that output is removed.
const Output* Globals::find(const wl_output* proxy) const {
    for (const Output& output : m_outputs) {
        if (output.proxy.get() == proxy)
            return &output;
    }
    return nullptr;
}

} // namespace ui::wayland

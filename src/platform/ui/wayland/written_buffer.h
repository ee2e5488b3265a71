#pragma once

// A shared-memory buffer of 32-bit ARGB pixels (premultiplied, as the compositor reads them),
// written once when it is made and never again: the memory is the compositor's to read from
// then on, and the client keeps neither mapping nor descriptor of it.

#include "owned_proxy.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/pixel_view.h"

#include <functional>
#include <wayland-client.h>

namespace ui::wayland {

// `write` fills the pixels, which start cleared; null if memory or the pool fails.
[[nodiscard]] OwnedProxy<wl_buffer>
make_written_buffer(wl_shm*, gdi::Size, const char* name,
                    const std::function<void(const gdi::PixelView&)>& write);

} // namespace ui::wayland

#pragma once

// The pointer's shapes from the desktop's cursor theme (XCURSOR_THEME, else the default one),
// each read from its file the first time it is shown, into a shared-memory buffer of its own.
// A theme holds some hundred shapes at every size, and the window shows a handful of them.

#include "owned_proxy.h"
#include "platform/gdi/geometry.h"

#include <string>
#include <vector>
#include <wayland-client.h>

namespace ui::wayland {

struct CursorImage {
    wl_buffer* buffer = nullptr;
    int hotspot_x = 0; // in pixels of the buffer
    int hotspot_y = 0;
    int scale = 1; // the buffer's: pixels a unit
};

class Cursors {
public:
    // Shapes 24 units tall, at `scale` pixels a unit.
    Cursors(wl_shm*, int scale);
    ~Cursors();
    Cursors(const Cursors&) = delete;
    Cursors& operator=(const Cursors&) = delete;

    // The shape the theme names `name`; null where it has none or memory fails, which is not
    // tried again.
    [[nodiscard]] const CursorImage* find(const std::string& name);

private:
    struct Loaded {
        std::string name;
        OwnedProxy<wl_buffer> buffer;
        CursorImage image;
    };
    [[nodiscard]] Loaded load(const std::string& name) const;

    wl_shm* m_shm;
    int m_scale;
    std::vector<Loaded> m_loaded;
};

} // namespace ui::wayland

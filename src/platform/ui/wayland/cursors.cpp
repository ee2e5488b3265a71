#include "cursors.h"

#include "written_buffer.h"

#include <X11/Xcursor/Xcursor.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui::wayland {
namespace {

constexpr int cursor_units = 24;
constexpr unsigned largest_side = 512;

struct ImageDeleter {
    void operator()(XcursorImage* image) const { XcursorImageDestroy(image); }
};

// Theme pixels are premultiplied 32-bit ARGB, as shared memory's are. The buffer is `size`,
// the image at its top-left corner and clear beyond it.
OwnedProxy<wl_buffer> buffer_of(wl_shm* shm, const XcursorImage& image, gdi::Size size) {
    return make_written_buffer(
        shm, size, "transparent-bitmap-cursor", [&](const gdi::PixelView& view) {
            for (unsigned y = 0; y < image.height; ++y)
                std::memcpy(view.row32(int(y)), image.pixels + std::size_t(y) * image.width,
                            std::size_t(image.width) * 4);
        });
}

int rounded_up(unsigned pixels, int multiple) {
    return (int(pixels) + multiple - 1) / multiple * multiple;
}

} // namespace

Cursors::Cursors(wl_shm* shm, int scale) : m_shm(shm), m_scale(scale) {}

Cursors::~Cursors() = default;

const CursorImage* Cursors::find(const std::string& name) {
    for (const Loaded& loaded : m_loaded) {
        if (loaded.name == name)
            return loaded.buffer ? &loaded.image : nullptr;
    }
    m_loaded.push_back(load(name));
    return m_loaded.back().buffer ? &m_loaded.back().image : nullptr;
}

Cursors::Loaded Cursors::load(const std::string& name) const {
    Loaded loaded{name, nullptr, {}};
    const std::unique_ptr<XcursorImage, ImageDeleter> image(XcursorLibraryLoadImage(
        name.c_str(), std::getenv("XCURSOR_THEME"), cursor_units * m_scale));
    if (!image || image->width == 0 || image->height == 0 || image->width > largest_side ||
        image->height > largest_side)
        return loaded;
    // A theme without the size asked for gives its nearest, which the buffer's scale may not
    // divide: the buffer is made a whole number of units.
    const gdi::Size size{rounded_up(image->width, m_scale), rounded_up(image->height, m_scale)};
    loaded.buffer = buffer_of(m_shm, *image, size);
    loaded.image = {loaded.buffer.get(), int(image->xhot), int(image->yhot), m_scale};
    return loaded;
}

} // namespace ui::wayland

#include "cursors.h"

#include <X11/Xcursor/Xcursor.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace ui::wayland {
namespace {

constexpr int cursor_units = 24;
constexpr unsigned largest_side = 512;

struct ImageDeleter {
    void operator()(XcursorImage* image) const { XcursorImageDestroy(image); }
};

// Theme pixels are premultiplied 32-bit ARGB, as shared memory's ARGB8888 is. The buffer is
// `size`, the image at its top-left corner and clear beyond it.
OwnedProxy<wl_buffer> buffer_of(wl_shm* shm, const XcursorImage& image, gdi::Size size) {
    const std::size_t pitch = std::size_t(size.width) * 4;
    const std::size_t bytes = pitch * std::size_t(size.height);
    const int fd = memfd_create("transparent-bitmap-cursor", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    OwnedProxy<wl_buffer> buffer;
    void* mapped = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0)
        mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped != MAP_FAILED) {
        for (unsigned y = 0; y < image.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(mapped) + y * pitch,
                        image.pixels + std::size_t(y) * image.width, std::size_t(image.width) * 4);
        munmap(mapped, bytes);
        OwnedProxy<wl_shm_pool> pool(wl_shm_create_pool(shm, fd, int(bytes)));
        if (pool)
            buffer.reset(wl_shm_pool_create_buffer(pool.get(), 0, size.width, size.height,
                                                   int(pitch), WL_SHM_FORMAT_ARGB8888));
    }
    close(fd);
    return buffer;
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

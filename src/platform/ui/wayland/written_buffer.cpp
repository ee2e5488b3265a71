/*
 * Makes a shared-memory wl_buffer whose pixels are written once by a callback. An anonymous memory
 * file is sized, mapped for the callback, unmapped and then offered to the compositor through a
 * short-lived pool; a step that fails leaves the result null.
 */
#include "written_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace ui::wayland {

OwnedProxy<wl_buffer> make_written_buffer(wl_shm* shm, gdi::Size size, const char* name,
                                          const std::function<void(const gdi::PixelView&)>& write) {
    // At the limit of 16384 each way the buffer takes 16384 * 4 * 16384 = 2^30 bytes, which still
    // fits the int the pool's size is given in.
    if (size.is_empty() || size.width > 1 << 14 || size.height > 1 << 14)
        return nullptr;
    const std::size_t pitch = std::size_t(size.width) * 4;
    const std::size_t bytes = pitch * std::size_t(size.height);
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    OwnedProxy<wl_buffer> buffer;
    void* mapped = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0)
        mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped != MAP_FAILED) {
        write({static_cast<std::uint8_t*>(mapped), std::ptrdiff_t(pitch), gdi::PixelFormat::Rgb32,
               size.width, size.height});
        munmap(mapped, bytes);
        OwnedProxy<wl_shm_pool> pool(wl_shm_create_pool(shm, fd, int(bytes)));
        if (pool)
            buffer.reset(wl_shm_pool_create_buffer(pool.get(), 0, size.width, size.height,
                                                   int(pitch), WL_SHM_FORMAT_ARGB8888));
    }
    close(fd);
    return buffer;
}

} // namespace ui::wayland

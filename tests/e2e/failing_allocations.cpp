// Loaded into the program under test (LD_PRELOAD): every allocation of at least
// FAILING_ALLOCATION_BYTES fails while the file FAILING_ALLOCATION_FLAG exists, so that a test
// can let the program start and then starve it of all but small blocks for one click.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <sys/stat.h>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace {

std::size_t smallest_failing() {
    static const std::size_t s_bytes = [] {
        const char* value = std::getenv("FAILING_ALLOCATION_BYTES");
        return value ? std::size_t(std::strtoull(value, nullptr, 10)) : std::size_t(-1);
    }();
    return s_bytes;
}

bool fails(std::size_t bytes) {
    static const char* const s_flag = std::getenv("FAILING_ALLOCATION_FLAG");
    struct stat status {};
    if (bytes < smallest_failing() || !s_flag || stat(s_flag, &status) != 0)
        return false;
    errno = ENOMEM;
    return true;
}

} // namespace

extern "C" {

void* malloc(std::size_t bytes) {
    return fails(bytes) ? nullptr : __libc_malloc(bytes);
}

void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > std::size_t(-1) / size)
        return nullptr;
    return fails(count * size) ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t bytes) {
    return fails(bytes) ? nullptr : __libc_realloc(block, bytes);
}
}

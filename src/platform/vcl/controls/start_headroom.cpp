#include "start_headroom.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace vcl {
namespace {

// Every piece of the line, written as it is: nothing here may allocate.
void write_error(const char* text) {
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= std::size_t(written);
    }
}

const char* program_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

bool has_start_headroom(const char* program_path, std::size_t bytes) {
    static_assert(start_headroom == std::size_t(2) << 20, "the line below names the figure");
    // A mapping that is never touched costs no memory, but counts against the address space
    // limit all the same.
    void* reserve =
        ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserve != MAP_FAILED) {
        ::munmap(reserve, bytes);
        return true;
    }
    write_error(program_name(program_path));
    write_error(": too little memory to start: less than 2 MiB of address space is left "
                "beyond the program's own\n");
    return false;
}

} // namespace vcl

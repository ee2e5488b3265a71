#include "resource.h"

#include <cassert>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vcl {

namespace {

// The registrations chain themselves, newest first. Registering allocates nothing: it runs
// before main, where a failed allocation could only end the program (under a small address
// space, before it could say why). The head is constant-initialised, so it is there before any
// registration runs, in whatever order the files' initialisers run.
constinit const ResourceRegistration* s_newest = nullptr;

} // namespace

std::optional<std::span<const std::uint8_t>> find_resource(std::string_view name) {
    for (const ResourceRegistration* it = s_newest; it; it = it->m_older) {
        if (it->m_name == name)
            return it->m_bytes;
    }
    return std::nullopt;
}

void release_resource_pages(std::string_view name) {
    const std::optional<std::span<const std::uint8_t>> bytes = find_resource(name);
    const long page = sysconf(_SC_PAGESIZE);
    if (!bytes || page <= 0)
        return;
    const auto size = std::uintptr_t(page);
    const auto begin = (reinterpret_cast<std::uintptr_t>(bytes->data()) + size - 1) / size * size;
    const auto end =
        (reinterpret_cast<std::uintptr_t>(bytes->data()) + bytes->size()) / size * size;
    if (end > begin)
        (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

ResourceRegistration::ResourceRegistration(std::string_view name,
                                           std::span<const std::uint8_t> bytes)
    : m_name(name), m_bytes(bytes), m_older(s_newest) {
    assert(!find_resource(name) && "a resource name is embedded twice");
    s_newest = this;
}

} // namespace vcl

#include "resource.h"

#include <cassert>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vcl {

namespace {

using Registry = std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>>;

// Registrations run during static initialisation, in no set order across files, so the registry
// is made on first use rather than being a global of its own.
Registry& registry() {
    static Registry resources;
    return resources;
}

} // namespace

std::optional<std::span<const std::uint8_t>> find_resource(std::string_view name) {
    for (auto& [resource_name, bytes] : registry()) {
        if (resource_name == name)
            return bytes;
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
                                           std::span<const std::uint8_t> bytes) {
    assert(!find_resource(name) && "a resource name is embedded twice");
    registry().emplace_back(name, bytes);
}

} // namespace vcl

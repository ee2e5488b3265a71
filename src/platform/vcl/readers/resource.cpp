#include "resource.h"

#include <cassert>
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

ResourceRegistration::ResourceRegistration(std::string_view name,
                                           std::span<const std::uint8_t> bytes) {
    assert(!find_resource(name) && "a resource name is embedded twice");
    registry().emplace_back(name, bytes);
}

} // namespace vcl

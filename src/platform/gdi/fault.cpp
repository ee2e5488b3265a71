#include "fault.h"

#include <array>

namespace gdi {
namespace {

constexpr int disarmed = -1;
constexpr std::size_t resource_count = std::size_t(Resource::GlyphCache) + 1;

std::array<int, resource_count> s_skips = [] {
    std::array<int, resource_count> skips{};
    skips.fill(disarmed);
    return skips;
}();

} // namespace

void fail_allocation(Resource resource, int skip) {
    s_skips[std::size_t(resource)] = skip < 0 ? 0 : skip;
}

void disarm_faults() {
    s_skips.fill(disarmed);
}

bool detail::allocation_fails(Resource resource) {
    int& skip = s_skips[std::size_t(resource)];
    if (skip == disarmed)
        return false;
    if (skip > 0) {
        --skip;
        return false;
    }
    skip = disarmed;
    return true;
}

} // namespace gdi

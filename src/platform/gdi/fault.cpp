/*
 * Lets chosen allocations of a resource fail on demand and counts each one tried, from arrays
 * indexed by the Resource value.
 */
#include "fault.h"

#include <array>

namespace gdi {
namespace {

constexpr int disarmed = -1;
constexpr std::size_t resource_count = std::size_t(Resource::GlyphCache) + 1;

// Zero means "fail the next one", so the entries have to start at the disarmed mark instead.
std::array<int, resource_count> s_skips = [] {
    std::array<int, resource_count> skips{};
    skips.fill(disarmed);
    return skips;
}();

std::array<int, resource_count> s_failures{}; // still to fail once the skips have run out
std::array<std::size_t, resource_count> s_tried{};

} // namespace

void fail_allocation(Resource resource, int skip, int count) {
    if (count < 1)
        return;
    s_skips[std::size_t(resource)] = skip < 0 ? 0 : skip;
    s_failures[std::size_t(resource)] = count;
}

void disarm_faults() {
    s_skips.fill(disarmed);
}

std::size_t allocations_tried(Resource resource) {
    return s_tried[std::size_t(resource)];
}

bool detail::allocation_fails(Resource resource) {
    ++s_tried[std::size_t(resource)];
    int& skip = s_skips[std::size_t(resource)];
    if (skip == disarmed)
        return false;
    // With skip 2 and count 1, two calls pass, the third fails and disarms the fault.
    if (skip > 0) {
        --skip;
        return false;
    }
    if (--s_failures[std::size_t(resource)] == 0)
        skip = disarmed;
    return true;
}

} // namespace gdi

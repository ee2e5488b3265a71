/*
 * Turns coordinates into repeatable noise: lattice corners are hashed, blended by an eased
 * fraction, and layered at shrinking cell sizes. No state is kept between calls, so pixels can be
 * computed in any order.
 */
#include "noise.h"

#include "integer_math.h"
#include "random.h"

#include <algorithm>

namespace pictures {

std::uint32_t hash_point(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    const std::uint64_t z = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^
                            std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
                            std::uint64_t(seed) * 0x165667B19E3779F9ull;
    return std::uint32_t(mix64(z) >> 32);
}

std::int64_t smooth_fraction(std::int64_t f) {
    return f * f * (3 * 65536 - 2 * f) / (std::int64_t(65536) * 65536);
}

int value_noise(std::int64_t x, std::int64_t y, std::int64_t cell, std::uint32_t seed) {
    // Floor division keeps the offset inside the cell for negative coordinates: x = -1 with cell
    // 96 gives gx = -1 and an offset of 95, where truncation would give -1.
    const std::int64_t gx = div_floor(x, cell);
    const std::int64_t gy = div_floor(y, cell);
    const std::int64_t fx = smooth_fraction((x - gx * cell) * 65536 / cell);
    const std::int64_t fy = smooth_fraction((y - gy * cell) * 65536 / cell);
    auto corner = [&](int i, int j) {
        return std::int64_t(hash_point(gx + i, gy + j, seed) >> 16);
    };
    const std::int64_t top = corner(0, 0) + div_floor((corner(1, 0) - corner(0, 0)) * fx, 65536);
    const std::int64_t bottom = corner(0, 1) + div_floor((corner(1, 1) - corner(0, 1)) * fx, 65536);
    return int(top + div_floor((bottom - top) * fy, 65536));
}

int fractal_noise(std::int64_t x, std::int64_t y, std::int64_t cell, int octaves,
                  std::uint32_t seed) {
    std::int64_t sum = 0;
    std::int64_t weights = 0;
    for (int o = 0; o < octaves; ++o) {
        const std::int64_t weight = std::int64_t(1) << (octaves - o);
        // Three octaves weigh 8, 4 and 2, and dividing by their sum, 14, restores the range. The
        // minimum cell of 1 prevents a division by zero when many octaves shrink it away.
        sum += weight * value_noise(x, y, std::max<std::int64_t>(cell >> o, 1), seed + 977u * o);
        weights += weight;
    }
    return int(sum / weights);
}

} // namespace pictures

/*
 * Turns height differences into light, bends that light to suit the given corner reds, and
 * converts each value to a brown pixel. Lightness stays in sixteenths of a red step until
 * kraft_colour rounds it, so changes finer than one step still add up. match_corner_lightness
 * edits the grid in place and so has to run before the pixels are made.
 */
#include "paper_shading.h"

#include "integer_math.h"
#include "noise.h"

#include <algorithm>

namespace pictures {

Grid<std::int64_t> paper_lightness(const Grid<std::int64_t>& height) {
    Grid<std::int64_t> light(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The height map has a one-cell border, so pixel x lies at x + 1 and the difference
            // spans its two neighbours. The map must be kSide + 2 cells each way.
            const std::int64_t gx = height(x + 2, y + 1) - height(x, y + 1);
            const std::int64_t gy = height(x + 1, y + 2) - height(x + 1, y);
            const std::int64_t shade = (gx + gy) * 16 * 60 / 2048;
            // Falls from 180 along the top edge to about 166 in the lower left corner.
            const std::int64_t base = 180 * 16 - (y * (kSide - x)) * 16 * 14 / (kSide * kSide);
            // Ranges from -48 to 48, three red steps either way.
            const std::int64_t grain = std::int64_t(hash_point(x, y, 601) % 97) - 48;
            light(x, y) = base + shade + grain;
        }
    }
    return light;
}

void match_corner_lightness(Grid<std::int64_t>& light, const std::array<Rgb, 4>& corners) {
    constexpr int kReach = 5;
    const std::array<std::array<int, 2>, 4> origin{
        {{0, 0}, {kSide - kReach, 0}, {0, kSide - kReach}, {kSide - kReach, kSide - kReach}}};
    std::array<std::int64_t, 4> shift{};
    for (int i = 0; i < 4; ++i) {
        std::int64_t sum = 0;
        for (int dy = 0; dy < kReach; ++dy) {
            for (int dx = 0; dx < kReach; ++dx) {
                sum += light(origin[i][0] + dx, origin[i][1] + dy);
            }
        }
        shift[i] = corners[i].r * 16 - sum / (kReach * kReach);
    }
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The weights add up to (kSide - 1) squared, so a corner pixel receives exactly its
            // own shift.
            const std::int64_t top = shift[0] * (kSide - 1 - x) + shift[1] * x;
            const std::int64_t bottom = shift[2] * (kSide - 1 - x) + shift[3] * x;
            light(x, y) += div_round(top * (kSide - 1 - y) + bottom * y,
                                     std::int64_t(kSide - 1) * (kSide - 1));
        }
    }
}

Rgb kraft_colour(std::int64_t lightness, int x, int y) {
    std::int64_t level = div_round(lightness, 16);
    // The deepest valleys and brightest ridges are compressed rather than cut off.
    if (level > 225) {
        // A level of 255 becomes 235, and in the branch below 75 becomes 95.
        level = 225 + (level - 225) / 3;
    } else if (level < 105) {
        level = 105 - (105 - level) / 3;
    }
    const int r = clamp_channel(level, 80, 250);
    const std::uint32_t h = hash_point(x, y, 701);
    const int dg = int(h % 7) - 3;
    const int db = int((h >> 8) % 7) - 3;
    const int g = r - 34 + dg;
    // Before the jitter, the gap from green to blue is 35 at red 155 and 38 at red 188.
    const int b = g - (35 + (r - 155) * 3 / 33) + db;
    // Limiting blue to green keeps the order paper_colour demands. Red is at least 80, so green
    // stays positive and the clamp's bounds are valid.
    return Rgb{std::uint8_t(r), std::uint8_t(std::min(g, r)), std::uint8_t(std::clamp(b, 0, g))};
}

bool paper_colour(Rgb c) {
    return c.r >= c.g && c.g >= c.b;
}

} // namespace pictures

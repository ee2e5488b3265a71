/*
 * Draws random crease lines and sums their effect on each cell of a height map. A cell starts from
 * noise, and each crease that covers it adds a peak height scaled by a cross profile and an end
 * fade. Directions have length 1024, so distances along and across a crease come out in 1/1024
 * pixel, the unit of the heights.
 */
#include "paper_relief.h"

#include "integer_math.h"
#include "noise.h"

#include <cstdlib>

namespace pictures {

void add_creases(Random& random, const CreaseKind& kind, std::vector<Crease>& creases) {
    for (int made = 0; made < kind.count;) {
        const std::int64_t dx = random.between(-1024, 1024);
        const std::int64_t dy = random.between(-1024, 1024);
        const std::int64_t length = isqrt(dx * dx + dy * dy);
        // Keeping only a ring of vectors evens out the directions, which a square would favour
        // towards its corners, and rules out dividing by zero below. A rejected draw is not
        // counted but still advances the generator.
        if (length < 256 || length > 1024) {
            continue;
        }
        Crease c;
        c.x = random.between(-10, kSide + 10);
        c.y = random.between(-10, kSide + 10);
        c.ux = dx * 1024 / length;
        c.uy = dy * 1024 / length;
        c.half_length = random.between(kind.shortest, kind.longest);
        c.fade = random.between(kind.shortest / 2 + 4, kind.longest / 2 + 8);
        c.reach = random.between(kind.narrowest, kind.widest);
        c.slope =
            random.between(kind.gentlest, kind.steepest) * (random.between(0, 2) == 0 ? -1 : 1);
        creases.push_back(c);
        ++made;
    }
}

Grid<std::int64_t> paper_height(const std::vector<Crease>& creases) {
    Grid<std::int64_t> height(kSide + 2, kSide + 2, 0);
    for (int y = -1; y <= kSide; ++y) {
        for (int x = -1; x <= kSide; ++x) {
            std::int64_t h = std::int64_t(fractal_noise(x, y, 96, 3, 503)) / 3;
            for (const Crease& c : creases) {
                // For a horizontal crease (ux 1024, uy 0), a cell three pixels below it gives 3 *
                // 1024.
                const std::int64_t across = std::abs((x - c.x) * -c.uy + (y - c.y) * c.ux);
                const std::int64_t reach = std::int64_t(c.reach) * 1024;
                if (across >= reach) {
                    continue;
                }
                const std::int64_t along = std::abs((x - c.x) * c.ux + (y - c.y) * c.uy);
                const std::int64_t beyond = along - std::int64_t(c.half_length) * 1024;
                const std::int64_t fade = std::int64_t(c.fade) * 1024;
                if (beyond >= fade) {
                    continue;
                }
                const std::int64_t strength =
                    beyond <= 0 ? 65536 : 65536 - smooth_fraction(beyond * 65536 / fade);
                // Halfway to the reach, rest is 32768 and its square scales to 16384, a quarter of
                // the height on the line.
                const std::int64_t rest = (reach - across) * 65536 / reach; // 65536 on the line
                const std::int64_t profile = rest * rest / 65536;
                // Slope at the line is 2 * slope * (reach / 2) / reach = slope.
                h += c.slope * (reach / 2) / 1024 * profile / 65536 * strength / 65536;
            }
            height(x + 1, y + 1) = h;
        }
    }
    return height;
}

} // namespace pictures

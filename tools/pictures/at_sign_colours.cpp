#include "at_sign_colours.h"

#include "integer_math.h"
#include "noise.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pictures {
namespace {

// A vein profile: 65536 on the line where a triangle wave of `phase` peaks, falling linearly to
// 0 at 1/sharpness of a half period away; `phase` counts 65536 per period.
std::int64_t vein(std::int64_t phase, std::int64_t sharpness) {
    const std::int64_t m = phase & 0xFFFF;
    const std::int64_t tri = std::abs(2 * m - 65536); // 65536 on the line, 0 half a period away
    return std::max<std::int64_t>(0, 65536 - (65536 - tri) * sharpness);
}

} // namespace

Rgb marble_at(int x, int y) {
    const std::int64_t fx = x * 8 + 4; // noise is sampled in eighths of a pixel
    const std::int64_t fy = y * 8 + 4;
    std::int64_t turbulence = 0;
    for (int o = 0; o < 4; ++o) {
        turbulence += std::abs(value_noise(fx, fy, (44 * 8) >> o, 101 + o) - 32768) >> o;
    }
    // Main veins repeat about every 55 pixels across the direction (5, 3), fine ones every
    // 25 pixels across (2, -5).
    const std::int64_t main_phase = (fx * 5 + fy * 3) * 65536 / 2560 + turbulence * 5 / 4;
    const std::int64_t fine_phase = (fx * 2 - fy * 5) * 65536 / 1080 + turbulence * 3 / 2;
    const std::int64_t halo = vein(main_phase, 3);
    const std::int64_t core = vein(main_phase, 11);
    const std::int64_t fine = vein(fine_phase, 13);
    const std::int64_t cloud = std::clamp(fractal_noise(fx, fy, 8 * 40, 4, 211) - 24000, 0, 20000);
    const std::int64_t tint = value_noise(fx, fy, 8 * 30, 307) - 32768;

    std::int64_t dark =
        cloud * 58 / 20000 + halo * 30 / 65536 + core * 70 / 65536 + fine * 34 / 65536;
    if (dark > 80) {
        dark = 80 + (dark - 80) / 3; // where veins cross, darken less so nothing clips
    }
    const std::int64_t grey = 250 - dark;
    const std::int64_t cool = (halo + core) * 4 / 65536;
    const int r = clamp_channel(grey + 1 - cool + tint * 2 / 32768, 128);
    const int g = clamp_channel(grey, 128);
    const int b = clamp_channel(grey - 2 + cool * 2 - tint * 2 / 32768, 128);
    return Rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
}

Rgb shadow_at(int x, int y) {
    const int n = value_noise(x * 8 + 4, y * 8 + 4, 8 * 14, 401);
    if (n < 14000) {
        return {25, 12, 0};
    }
    if (n > 52000) {
        return {27, 13, 0};
    }
    return {26, 13, 0};
}

bool marble_colour(Rgb c) {
    return c.r >= 128 && c.g >= 128 && c.b >= 128;
}

} // namespace pictures

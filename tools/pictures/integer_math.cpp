/*
 * Integer helpers whose rounding does not change direction at zero, as plain division does, plus a
 * root and a clamp.
 */
#include "integer_math.h"

#include <algorithm>

namespace pictures {

std::int64_t div_floor(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// For positive b, halves round up: -3 / 2 becomes div_floor(-4, 4) = -1.
std::int64_t div_round(std::int64_t a, std::int64_t b) {
    return div_floor(2 * a + b, 2 * b);
}

// Counts up from zero, so the cost grows with the root.
std::int64_t isqrt(std::int64_t v) {
    std::int64_t r = 0;
    while ((r + 1) * (r + 1) <= v) {
        ++r;
    }
    return r;
}

int clamp_channel(std::int64_t v, int lo, int hi) {
    return int(std::clamp<std::int64_t>(v, lo, hi));
}

} // namespace pictures

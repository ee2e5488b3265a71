#pragma once

// The platform's MulDiv: number × numerator / denominator, worked out in 64 bits and rounded
// to the nearest integer, halves away from zero; -1 for a zero denominator. Density scaling
// of fonts and of control edges rounds through it.

#include <cstdint>

namespace vcl {

constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    std::int64_t product = std::int64_t(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    std::int64_t magnitude = product < 0 ? -product : product;
    std::int64_t divisor = denominator < 0 ? -std::int64_t(denominator) : denominator;
    std::int64_t rounded = (2 * magnitude + divisor) / (2 * divisor);
    return int(negative ? -rounded : rounded);
}

} // namespace vcl

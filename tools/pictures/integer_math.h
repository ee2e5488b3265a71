#pragma once

// Integer arithmetic that rounds the same way on every machine and compiler.

#include <cstdint>

namespace pictures {

std::int64_t div_floor(std::int64_t a, std::int64_t b);
std::int64_t div_round(std::int64_t a, std::int64_t b);
std::int64_t isqrt(std::int64_t v);
int clamp_channel(std::int64_t v, int lo = 0, int hi = 255);

} // namespace pictures

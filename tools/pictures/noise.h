#pragma once

// Integer value noise: a hash of lattice points, smoothly interpolated, and summed over octaves.

#include <cstdint>

namespace pictures {

// A well-scattered 32-bit hash of a lattice point.
std::uint32_t hash_point(std::int64_t x, std::int64_t y, std::uint32_t seed);

// Smoothstep on a 16-bit fraction.
std::int64_t smooth_fraction(std::int64_t f);

// Lattice value noise in [0, 65535], interpolated smoothly; x, y and cell share one unit.
int value_noise(std::int64_t x, std::int64_t y, std::int64_t cell, std::uint32_t seed);

// Sum of `octaves` noise layers, each half the cell size and half the weight of the one before,
// scaled back to [0, 65535].
int fractal_noise(std::int64_t x, std::int64_t y, std::int64_t cell, int octaves,
                  std::uint32_t seed);

} // namespace pictures

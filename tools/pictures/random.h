#pragma once

// A pseudo-random sequence from a fixed seed (SplitMix64): the same seed draws the same numbers
// on every machine.

#include <cstdint>

namespace pictures {

// The SplitMix64 finaliser: scatters the bits of `z` over the whole word.
std::uint64_t mix64(std::uint64_t z);

// SplitMix64 with helpers for the ranges the drawing code needs.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next() { return mix64(m_state += 0x9E3779B97F4A7C15ull); }
    // Uniform enough for drawing purposes; inclusive bounds.
    int between(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }

private:
    std::uint64_t m_state;
};

} // namespace pictures

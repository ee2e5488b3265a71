/*
 * Scrambles a word by reversible steps, shift-xors and odd multiplications, so distinct inputs
 * stay distinct.
 */
#include "random.h"

namespace pictures {

std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace pictures

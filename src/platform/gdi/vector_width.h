#pragma once

// Which vector instructions the row loops use. Every build has the portable loops, plain C++
// that the compiler vectorises for the target; a build for x86-64 adds SSE2, which every such
// processor has, and AVX2, twice as wide, used where the processor has it; one for arm64 adds
// NEON; one for WebAssembly with SIMD adds its 128-bit vectors. A build configured with
// TB_PORTABLE_ROWS has the portable loops alone. All give the same pixels, which tests check by
// choosing each in turn.

#include <array>
#include <cstdint>

namespace gdi::detail {

enum class VectorWidth : std::uint8_t { Portable, Sse2, Avx2, Neon, Simd128 };

inline constexpr std::array every_vector_width = {VectorWidth::Portable, VectorWidth::Sse2,
                                                  VectorWidth::Avx2, VectorWidth::Neon,
                                                  VectorWidth::Simd128};

[[nodiscard]] const char* name_of(VectorWidth);

// Whether this build has the loops of that width and this processor runs them.
[[nodiscard]] bool supports(VectorWidth);

// The width in use: the widest supported, unless use_vector_width() chose another.
[[nodiscard]] VectorWidth vector_width();

// Makes every row loop use `width` from now on; false, changing nothing, where the build or
// the processor lacks it.
bool use_vector_width(VectorWidth width);

} // namespace gdi::detail

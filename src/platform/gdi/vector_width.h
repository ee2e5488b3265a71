#pragma once

// Which vector instructions the row loops use. Every x86-64 processor has SSE2; AVX2, twice as
// wide, is used where the processor has it. Both give the same pixels, which tests check by
// choosing each in turn.

#include <cstdint>

namespace gdi::detail {

enum class VectorWidth : std::uint8_t { Sse2, Avx2 };

// Whether this processor runs the loops of that width.
[[nodiscard]] bool supports(VectorWidth);

// The width in use: the widest supported, unless use_vector_width() chose another.
[[nodiscard]] VectorWidth vector_width();

// Makes every row loop use `width` from now on; false, changing nothing, where the processor
// lacks it.
bool use_vector_width(VectorWidth width);

} // namespace gdi::detail

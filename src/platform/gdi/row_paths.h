#pragma once

// Which vector widths this build's row loops have besides the portable ones, from the target
// the compiler builds for. TB_PORTABLE_ROWS (the CMake option of that name) leaves the portable
// loops alone, so that they are the ones in use, and can be tested, on any processor.

#if !defined(TB_PORTABLE_ROWS)
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TB_ROWS_SSE2 1
#define TB_ROWS_AVX2 1 // chosen at run time, where the processor has it
#elif defined(__aarch64__) && defined(__ARM_NEON)
#define TB_ROWS_NEON 1
#elif defined(__wasm_simd128__)
#define TB_ROWS_SIMD128 1 // a build with -msimd128: every browser that runs it has them
#endif
#endif

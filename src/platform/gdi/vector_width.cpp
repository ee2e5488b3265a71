/*
 * Holds the choice of vector width for the row loops. A width is supported when the build has its
 * loops and the processor runs them. The widest such width is picked when the choice is first
 * needed, and use_vector_width() can replace it afterwards through the same variable.
 */
#include "vector_width.h"

#include "row_paths.h"

namespace gdi::detail {
namespace {

bool built_with(VectorWidth width) {
    switch (width) {
    case VectorWidth::Portable:
        return true;
    case VectorWidth::Sse2:
#if defined(TB_ROWS_SSE2)
        return true;
#else
        return false;
#endif
    case VectorWidth::Avx2:
#if defined(TB_ROWS_AVX2)
        return true;
#else
        return false;
#endif
    case VectorWidth::Neon:
#if defined(TB_ROWS_NEON)
        return true;
#else
        return false;
#endif
    case VectorWidth::Simd128:
#if defined(TB_ROWS_SIMD128)
        return true;
#else
        return false;
#endif
    }
    return false;
}

bool processor_runs(VectorWidth width) {
#if defined(TB_ROWS_AVX2)
    if (width == VectorWidth::Avx2) {
        // Asked once and kept for later calls. The init call comes first because the query depends
        // on it if this runs before the program's constructors.
        static const bool s_avx2 = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2") != 0;
        }();
        return s_avx2;
    }
#endif
    // The others are the target's baseline: a build for it runs them everywhere it runs.
    (void)width;
    return true;
}

VectorWidth widest_supported() {
    // The first supported width wins, so AVX2 has to stand before SSE2: an x86-64 processor with
    // AVX2 runs both.
    for (const VectorWidth width :
         {VectorWidth::Avx2, VectorWidth::Sse2, VectorWidth::Neon, VectorWidth::Simd128})
        if (supports(width))
            return width;
    return VectorWidth::Portable;
}

VectorWidth& current_width() {
    // Detection runs on the first call, even one from use_vector_width(), which then overwrites
    // the result.
    static VectorWidth s_width = widest_supported();
    return s_width;
}

} // namespace

const char* name_of(VectorWidth width) {
    switch (width) {
    case VectorWidth::Portable:
        return "portable";
    case VectorWidth::Sse2:
        return "SSE2";
    case VectorWidth::Avx2:
        return "AVX2";
    case VectorWidth::Neon:
        return "NEON";
    case VectorWidth::Simd128:
        return "WebAssembly SIMD";
    }
    return "unknown";
}

bool supports(VectorWidth width) {
    return built_with(width) && processor_runs(width);
}

VectorWidth vector_width() {
    return current_width();
}

bool use_vector_width(VectorWidth width) {
    if (!supports(width))
        return false;
    current_width() = width;
    return true;
}

} // namespace gdi::detail

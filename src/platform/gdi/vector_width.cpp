#include "vector_width.h"

namespace gdi::detail {
namespace {

VectorWidth& current_width() {
    static VectorWidth s_width =
        supports(VectorWidth::Avx2) ? VectorWidth::Avx2 : VectorWidth::Sse2;
    return s_width;
}

} // namespace

bool supports(VectorWidth width) {
    if (width == VectorWidth::Sse2)
        return true;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool s_avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return s_avx2;
#else
    return false;
#endif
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

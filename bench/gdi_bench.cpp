// BitBlt over the program's 192 × 192 pictures, for the transfers its steps and its painting
// make, against memcpy of the same 192 × 192 × 4 bytes in the same run. Every case reports
// those bytes per second, so the ratios to memcpy can be read straight off.

#include "bench_surface.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

namespace {

constexpr int size = 192;
constexpr std::int64_t bytes = std::int64_t(size) * size * 4;

// A 192 × 192 picture: noise inside a disc on the teal key, which is its background colour.
class Surface : public BenchSurface {
public:
    explicit Surface(UINT bits) : BenchSurface(size, size, bits) {
        std::mt19937 random(1);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                SetPixel(dc(), x, y,
                         (x - 96) * (x - 96) + (y - 96) * (y - 96) < 4900 ? random() & 0xFFFFFF
                                                                          : RGB(0, 128, 128));
        SetBkColor(dc(), RGB(0, 128, 128));
    }
};

// One set of pictures for every case, so that memcpy and the transfers work on the very same
// memory: where two buffers sit relative to each other changes copy speeds a lot on some
// processors, and the ratios should not depend on it.
struct Pictures {
    Surface colour_src{32};
    Surface colour_dst{32};
    Surface mono_src{1};
    Surface mono_dst{1};

    [[nodiscard]] const Surface& src(UINT bits) const { return bits == 1 ? mono_src : colour_src; }
    [[nodiscard]] const Surface& dst(UINT bits) const { return bits == 1 ? mono_dst : colour_dst; }
};

const Pictures& pictures() {
    static const Pictures s_pictures;
    return s_pictures;
}

void transfer(benchmark::State& state, UINT src_bits, UINT dst_bits, DWORD rop) {
    const Surface& src = pictures().src(src_bits);
    const Surface& dst = pictures().dst(dst_bits);
    SelectObject(dst.dc(), GetStockObject(BLACK_BRUSH)); // DSPDxax's brush, as in step 3
    for (auto _ : state) {
        BitBlt(dst.dc(), 0, 0, size, size, src.dc(), 0, 0, rop);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The same bytes between the same two colour pictures: in one call, and a row at a time. A
// single large memcpy may take another road than row-sized ones (on some processors a string
// move, much slower when source and destination sit at nearly the same offset within their
// pages); the faster of the two is the fair reference.
void BM_memcpy(benchmark::State& state) {
    std::uint8_t* const to = pictures().colour_dst.pixels();
    const std::uint8_t* const from = pictures().colour_src.pixels();
    for (auto _ : state) {
        std::memcpy(to, from, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_memcpy_rows(benchmark::State& state) {
    // The row length as an argument, so that the compiler calls memcpy rather than inlining
    // its own string move.
    const auto row = std::size_t(state.range(0));
    std::uint8_t* const to = pictures().colour_dst.pixels();
    const std::uint8_t* const from = pictures().colour_src.pixels();
    for (auto _ : state) {
        for (std::size_t y = 0; y < size; ++y)
            std::memcpy(to + y * row, from + y * row, row);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK(BM_memcpy);
BENCHMARK(BM_memcpy_rows)->Arg(size * 4);
BENCHMARK_CAPTURE(transfer, colour_SRCCOPY, 32, 32, SRCCOPY);
BENCHMARK_CAPTURE(transfer, colour_SRCAND, 32, 32, SRCAND);
BENCHMARK_CAPTURE(transfer, colour_SRCPAINT, 32, 32, SRCPAINT);
BENCHMARK_CAPTURE(transfer, colour_DSPDxax, 32, 32, DSPDxax);
BENCHMARK_CAPTURE(transfer, colour_to_1bit_SRCCOPY, 32, 1, SRCCOPY);
BENCHMARK_CAPTURE(transfer, 1bit_to_colour_SRCAND, 1, 32, SRCAND);
BENCHMARK_CAPTURE(transfer, 1bit_to_colour_DSPDxax, 1, 32, DSPDxax);

BENCHMARK_MAIN();

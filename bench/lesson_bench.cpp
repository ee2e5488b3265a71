// The lesson's four transfers on the program's own pictures A and Fond: the mask from A's key
// colour, the hole cut into a copy of Fond with SRCAND, A's background blackened with DSPDxax
// and a black brush, and A poured into the hole with SRCPAINT. Their sum is measured against
// SDL's colour-key blit of A onto a copy of Fond, plain and run-length encoded, and against a
// plain loop that picks Fond where A has the key and A elsewhere; the conversions alone
// against memcpy of A. All in one process, on the same pixels; the ratios are printed after
// the run.
//
// Each transfer runs in place, again and again: every one of them gives the same pixels on
// its own result (the mask, AND with the mask, D AND NOT S, OR with a picture black where the
// other is kept), so each iteration does the work of the first, on pixels in the cache.

#include "Unit1.h"
#include "bench_surface.h"
#include "panes/register_classes.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/vector_width.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/TApplication.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBitmapCanvas.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "recording_reporter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A and Fond as the program loads them, 0x00RRGGBB, and A's key: its first pixel.
struct Pictures {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> a;
    std::vector<std::uint32_t> fond;
    std::uint32_t key = 0;
};

std::vector<std::uint32_t> pixels_of(vcl::TPicture& picture) {
    vcl::TCanvas& canvas = picture.Bitmap().Canvas();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto colour = COLORREF(canvas.Pixels(x, y));
            pixels.push_back(std::uint32_t(GetRValue(colour)) << 16 |
                             std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour));
        }
    }
    return pixels;
}

// The form built as the program builds it, on a display in memory, only to read its pictures.
Pictures load_pictures() {
    auto display = std::make_unique<ui::HeadlessBackend>();
    auto system = std::make_unique<ui::WindowSystem>(*display);
    auto application = std::make_unique<vcl::TApplication>("/usr/bin/transparent-bitmap");
    panes::register_classes();
    vcl::Application->CreateForm(Form1);
    Pictures p;
    p.width = Form1->A->Width();
    p.height = Form1->A->Height();
    p.a = pixels_of(Form1->A->Picture());
    p.fond = pixels_of(Form1->Fond->Picture());
    p.key = p.a[0];
    application.reset();
    Form1 = nullptr;
    system.reset();
    vcl::release_bitmap_contexts();
    return p;
}

const Pictures& pictures() {
    static const Pictures s_pictures = load_pictures();
    return s_pictures;
}

COLORREF colour_of(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// A bitmap of the pictures' size: a copy of the pixels given, or, for a 1-bit bitmap, cleared.
class Surface : public BenchSurface {
public:
    Surface(UINT bits, const std::vector<std::uint32_t>* pixels)
        : BenchSurface(pictures().width, pictures().height, bits) {
        if (pixels)
            std::memcpy(data(), pixels->data(), pixels->size() * sizeof(std::uint32_t));
    }

    [[nodiscard]] std::uint32_t* data() const { return reinterpret_cast<std::uint32_t*>(pixels()); }
};

// The lesson's bitmaps and contexts set up as the steps set them: A's background colour the
// key, the text colour black and the background white where the mask reaches colour, a black
// brush for DSPDxax.
struct Lesson {
    Surface a{32, &pictures().a};
    Surface mask{1, nullptr};
    Surface cut{32, &pictures().fond};   // a copy of Fond: the hole, then the result
    Surface prepared{32, &pictures().a}; // a copy of A: its background blackened
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));

    Lesson() {
        SetBkColor(a.dc(), colour_of(pictures().key));
        for (HDC dc : {cut.dc(), prepared.dc()}) {
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
        }
        SelectObject(prepared.dc(), black);
    }
    ~Lesson() {
        SelectObject(prepared.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(black);
    }
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    void make_mask() const { blit(mask, a, SRCCOPY); }
    void cut_hole() const { blit(cut, mask, SRCAND); }
    void prepare_picture() const { blit(prepared, mask, DSPDxax); }
    void fill_hole() const { blit(cut, prepared, SRCPAINT); }
    void all() const {
        make_mask();
        cut_hole();
        prepare_picture();
        fill_hole();
    }

private:
    static void blit(const Surface& to, const Surface& from, DWORD rop) {
        BitBlt(to.dc(), 0, 0, pictures().width, pictures().height, from.dc(), 0, 0, rop);
    }
};

// What every way of drawing A over Fond must give: Fond where A has the key, A elsewhere.
std::vector<std::uint32_t> expected() {
    const Pictures& p = pictures();
    std::vector<std::uint32_t> out(p.a.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = p.a[i] == p.key ? p.fond[i] : p.a[i];
    return out;
}

bool shows_expected(const std::uint32_t* pixels) {
    const std::vector<std::uint32_t> want = expected();
    return std::memcmp(pixels, want.data(), want.size() * sizeof want[0]) == 0;
}

std::int64_t picture_bytes() {
    return std::int64_t(pictures().a.size() * sizeof(std::uint32_t));
}

void four_transfers(benchmark::State& state) {
    const Lesson lesson;
    lesson.all();
    if (!shows_expected(lesson.cut.data())) {
        state.SkipWithError("the transfers do not show A over Fond");
        return;
    }
    for (auto _ : state) {
        lesson.all();
        benchmark::ClobberMemory();
    }
}

// The same at the SSE2 width, which every x86-64 processor has: for comparison.
void four_transfers_sse2(benchmark::State& state) {
    const gdi::detail::VectorWidth native = gdi::detail::vector_width();
    gdi::detail::use_vector_width(gdi::detail::VectorWidth::Sse2);
    four_transfers(state);
    gdi::detail::use_vector_width(native);
}

// One transfer of the lesson alone, after those before it, in place as above.
void transfer(benchmark::State& state, void (Lesson::*step)() const) {
    const Lesson lesson;
    lesson.all();
    for (auto _ : state) {
        (lesson.*step)();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture_bytes());
}

// The reference of the single transfers: A's bytes copied.
void copy_of_a(benchmark::State& state) {
    const Surface a(32, &pictures().a);
    const Surface to(32, nullptr);
    for (auto _ : state) {
        std::memcpy(to.data(), a.data(), std::size_t(picture_bytes()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture_bytes());
}

// An SDL surface of the pictures' size with a copy of the pixels, freed with it.
struct SdlSurface {
    SDL_Surface* surface;

    explicit SdlSurface(const std::vector<std::uint32_t>& pixels)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, pictures().width, pictures().height, 32,
                                                 SDL_PIXELFORMAT_RGB888)) {
        if (!surface)
            return;
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        pixels.data() + std::size_t(y) * std::size_t(surface->w),
                        std::size_t(surface->w) * 4);
    }
    ~SdlSurface() { SDL_FreeSurface(surface); }
    SdlSurface(const SdlSurface&) = delete;
    SdlSurface& operator=(const SdlSurface&) = delete;

    [[nodiscard]] bool shows_expected() const {
        std::vector<std::uint32_t> rows;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                rows.push_back(row[x] & 0x00FFFFFF);
        }
        return ::shows_expected(rows.data());
    }
};

// SDL's colour-key blit of A onto a copy of Fond, plain or run-length encoded (which encodes
// A on the first blit, before the timing).
void sdl_colour_key(benchmark::State& state, bool rle) {
    const SdlSurface a(pictures().a);
    const SdlSurface fond(pictures().fond);
    if (!a.surface || !fond.surface ||
        SDL_SetColorKey(a.surface, SDL_TRUE,
                        SDL_MapRGB(a.surface->format, std::uint8_t(pictures().key >> 16),
                                   std::uint8_t(pictures().key >> 8),
                                   std::uint8_t(pictures().key))) != 0 ||
        SDL_SetSurfaceRLE(a.surface, rle ? 1 : 0) != 0 ||
        SDL_BlitSurface(a.surface, nullptr, fond.surface, nullptr) != 0 || !fond.shows_expected()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        SDL_BlitSurface(a.surface, nullptr, fond.surface, nullptr);
        benchmark::ClobberMemory();
    }
}

// The plain loop, written as anyone would and compiled at the build's optimisation.
void plain_loop(benchmark::State& state) {
    const Pictures& p = pictures();
    std::vector<std::uint32_t> out(p.a.size());
    for (auto _ : state) {
        const std::uint32_t key = p.key;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = p.a[i] == key ? p.fond[i] : p.a[i];
        benchmark::ClobberMemory();
    }
    if (!shows_expected(out.data()))
        state.SkipWithError("the plain loop does not show A over Fond");
}

// The ratio of each figure to its reference.
void print_ratios(const RecordingReporter& recorded) {
    std::printf("\n%-36s %-28s %8s\n", "figure", "reference", "ratio");
    const char* ratios[][2] = {
        {"four_transfers", "sdl_colour_key/plain"},
        {"four_transfers", "sdl_colour_key/rle"},
        {"four_transfers", "plain_loop"},
        {"four_transfers_sse2", "sdl_colour_key/plain"},
        {"transfer/colour_to_1bit", "copy_of_a"},
        {"transfer/1bit_to_colour_SRCAND", "copy_of_a"},
        {"transfer/1bit_to_colour_DSPDxax", "copy_of_a"},
        {"transfer/colour_SRCPAINT", "copy_of_a"},
    };
    for (const auto& [figure, reference] : ratios) {
        const std::optional<double> f = recorded.time(figure);
        const std::optional<double> r = recorded.time(reference);
        if (f && r)
            std::printf("%-36s %-28s %8.2f\n", figure, reference, *f / *r);
    }
}

} // namespace

BENCHMARK(four_transfers)->Unit(benchmark::kMicrosecond);
BENCHMARK(four_transfers_sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sdl_colour_key, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sdl_colour_key, rle, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_loop)->Unit(benchmark::kMicrosecond);
BENCHMARK(copy_of_a)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transfer, colour_to_1bit, &Lesson::make_mask)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transfer, 1bit_to_colour_SRCAND, &Lesson::cut_hole)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transfer, 1bit_to_colour_DSPDxax, &Lesson::prepare_picture)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transfer, colour_SRCPAINT, &Lesson::fill_hole)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    pictures(); // loaded before any timing
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratios(reporter);
    benchmark::Shutdown();
    return 0;
}

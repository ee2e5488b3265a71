// Each step as the user meets it, on a display in memory: the click on its item, the step, and
// the one repaint and present that follow, until the window is idle again. Beside each, its
// reference: the same result picture worked out with plain loops from the same pixels and
// copied once into a framebuffer the size of the window's client area. The ratios of each
// step to its reference are printed after the run.

#include "Unit1.h"
#include "demo/compositing_steps.h"
#include "panes/register_classes.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/controls/TApplication.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBitmapCanvas.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "recording_reporter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t white = 0xFFFFFF;

// The program's window, built as the program builds it and shown on a display in memory.
class Program {
public:
    Program() {
        m_display = std::make_unique<ui::HeadlessBackend>();
        m_system = std::make_unique<ui::WindowSystem>(*m_display);
        m_application = std::make_unique<vcl::TApplication>("/usr/bin/transparent-bitmap");
        panes::register_classes();
        vcl::Application->CreateForm(Form1);
        Form1->Show();
        m_system->process_pending();
    }
    ~Program() {
        m_application.reset();
        Form1 = nullptr;
        m_system.reset();
        vcl::release_bitmap_contexts();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // A click in the middle of the item's band, handled and painted.
    void click(int item) {
        const TRadioGroup& group = *Form1->RadioGroup1;
        const vcl::TRect band = group.Buttons()[std::size_t(item)]->BoundsRect();
        m_display->click(Form1->top_level()->id(), {group.Left() + (band.left + band.right) / 2,
                                                    group.Top() + (band.top + band.bottom) / 2});
        m_system->process_pending();
    }

    // Step `item` as a click would make it, also when its item is already marked (a click then
    // does nothing): run as the click's handler, then painted.
    void choose(int item);

    // The display in memory keeps every presentation for tests to read; cleared between the
    // timed clicks, so that the growth of that list is not timed with them.
    void forget_presentations() { m_display->clear_presentations(); }

    // A message that runs `work`, handled and painted.
    void handle(std::function<void()> work) {
        m_system->post(std::move(work));
        m_system->process_pending();
    }

    [[nodiscard]] COLORREF shown(int x, int y) const {
        return m_display->pixel(Form1->top_level()->id(), {x, y});
    }

    [[nodiscard]] ui::Size client_size() const {
        const ui::Rect client = m_display->geometry(Form1->top_level()->id()).client;
        return {client.width, client.height};
    }

private:
    std::unique_ptr<ui::HeadlessBackend> m_display;
    std::unique_ptr<ui::WindowSystem> m_system;
    std::unique_ptr<vcl::TApplication> m_application;
};

std::unique_ptr<Program> s_program;

Program& program() {
    if (!s_program)
        s_program = std::make_unique<Program>();
    return *s_program;
}

// The steps that run untimed, in order, before step `item`, so that it meets the panes as in a
// round of the steps in turn whatever case ran before: all four before step 1, which empties
// three full panes; the steps before it before any other. The last of them leaves another item
// marked, so that the click on `item` chooses it.
std::vector<int> before(int item) {
    std::vector<int> steps;
    for (int earlier = 0; earlier < (item == 0 ? 4 : item); ++earlier)
        steps.push_back(earlier);
    return steps;
}

// Step `item` as the user meets it.
void click(benchmark::State& state, int item) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        for (int earlier : before(item))
            p.choose(earlier);
        p.forget_presentations();
        state.ResumeTiming();
        p.click(item);
    }
}

// The step alone, without the selector's repaint: run as a message as the handler would run
// it, then the panes' repaint and present.
using Step = void (*)(const demo::CompositingPanes&);
constexpr Step steps[] = {demo::make_mask, demo::cut_hole, demo::prepare_picture, demo::fill_hole};

void run_step(int item) {
    steps[item]({.A = Form1->A->Picture(),
                 .Fond = Form1->Fond->Picture(),
                 .Image1 = Form1->Image1->Picture(),
                 .Image2 = Form1->Image2->Picture(),
                 .Image3 = Form1->Image3->Picture(),
                 .Image4 = Form1->Image4->Picture(),
                 .width = Form1->A->Width(),
                 .height = Form1->A->Height()});
}

void Program::choose(int item) {
    if (Form1->RadioGroup1->ItemIndex() == item)
        handle([item] { run_step(item); });
    else
        click(item);
}

void step(benchmark::State& state, int item) {
    Program& p = program();
    for (auto _ : state) {
        state.PauseTiming();
        for (int earlier : before(item))
            p.handle([earlier] { run_step(earlier); });
        p.forget_presentations();
        state.ResumeTiming();
        p.handle([item] { run_step(item); });
    }
}

// The pixels the references start from, as the display keeps them: 0x00RRGGBB.
struct Sources {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> a;
    std::vector<std::uint32_t> fond;
    std::uint32_t text = 0;
    // What the references before each one make, as its input.
    std::vector<std::uint8_t> background; // 1 where A has its key colour
    std::vector<std::uint32_t> cut;
    std::vector<std::uint32_t> prepared;
};

std::uint32_t rgb(COLORREF colour) {
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

std::vector<std::uint32_t> pixels_of(vcl::TPicture& picture) {
    vcl::TCanvas& canvas = picture.Bitmap().Canvas();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            pixels.push_back(rgb(COLORREF(canvas.Pixels(x, y))));
    }
    return pixels;
}

// The four result pictures, pixel by pixel; each its own type, so that its loop inlines it.
constexpr auto mask_rule = [](const Sources& s, std::size_t i) -> std::uint32_t {
    return s.a[i] == s.a[0] ? white : s.text;
};
constexpr auto cut_rule = [](const Sources& s, std::size_t i) -> std::uint32_t {
    return s.fond[i] & (s.background[i] ? white : s.text);
};
constexpr auto prepared_rule = [](const Sources& s, std::size_t i) -> std::uint32_t {
    return s.a[i] & (s.background[i] ? 0 : ~s.text & white);
};
constexpr auto composite_rule = [](const Sources& s, std::size_t i) -> std::uint32_t {
    return s.cut[i] | s.prepared[i];
};

const Sources& sources() {
    static const Sources s_sources = [] {
        program();
        Sources s;
        s.width = Form1->A->Width();
        s.height = Form1->A->Height();
        s.a = pixels_of(Form1->A->Picture());
        s.fond = pixels_of(Form1->Fond->Picture());
        s.text = rgb(GetSysColor(COLOR_WINDOWTEXT));
        for (std::uint32_t pixel : s.a)
            s.background.push_back(pixel == s.a[0]);
        for (std::size_t i = 0; i < s.a.size(); ++i) {
            s.cut.push_back(cut_rule(s, i));
            s.prepared.push_back(prepared_rule(s, i));
        }
        return s;
    }();
    return s_sources;
}

// The result picture made, then copied once into a framebuffer at the pane's place. The
// program's window shows the same picture there once the step and those before it have run: a
// reference that differs would be timing something else.
template <typename Rule>
void reference(benchmark::State& state, Rule rule, int item, TImage* TForm1::*pane) {
    const Sources& s = sources();
    for (int earlier : before(item))
        program().choose(earlier);
    program().choose(item);
    const vcl::TControl& target = *(Form1->*pane);
    const ui::Size size = program().client_size();
    std::vector<std::uint32_t> framebuffer(std::size_t(size.width) * std::size_t(size.height));
    std::vector<std::uint32_t> picture(s.a.size());
    const std::size_t row_bytes = std::size_t(s.width) * sizeof(std::uint32_t);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const int x = int(i % std::size_t(s.width));
        const int y = int(i / std::size_t(s.width));
        if (rule(s, i) != rgb(program().shown(target.Left() + x, target.Top() + y))) {
            state.SkipWithError("the reference differs from what the program shows");
            return;
        }
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = rule(s, i);
        for (int y = 0; y < s.height; ++y)
            std::memcpy(&framebuffer[std::size_t(target.Top() + y) * std::size_t(size.width) +
                                     std::size_t(target.Left())],
                        &picture[std::size_t(y) * std::size_t(s.width)], row_bytes);
        benchmark::ClobberMemory();
    }
}

// The ratio of every step, click to present and alone, to its reference.
void print_ratios(const RecordingReporter& recorded) {
    const auto ratio = [&](const std::string& name, double reference) -> std::string {
        const std::optional<double> time = recorded.time(name);
        if (!time)
            return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", *time / reference);
        return text;
    };
    std::printf("\n%-20s %18s %18s\n", "", "click / reference", "step / reference");
    for (const auto& [name, time] : recorded.times()) {
        if (!name.starts_with("reference/"))
            continue;
        const std::string case_name = name.substr(std::strlen("reference/"));
        std::printf("%-20s %18s %18s\n", case_name.c_str(),
                    ratio("click/" + case_name, time).c_str(),
                    ratio("step/" + case_name, time).c_str());
    }
}

} // namespace

BENCHMARK_CAPTURE(click, 1_make_mask, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(step, 1_make_mask, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, 1_make_mask, mask_rule, 0, &TForm1::Image1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, 2_cut_hole, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(step, 2_cut_hole, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, 2_cut_hole, cut_rule, 1, &TForm1::Image2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, 3_prepare_picture, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(step, 3_prepare_picture, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, 3_prepare_picture, prepared_rule, 2, &TForm1::Image3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, 4_fill_hole, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(step, 4_fill_hole, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, 4_fill_hole, composite_rule, 3, &TForm1::Image4)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratios(reporter);
    s_program.reset();
    benchmark::Shutdown();
    return 0;
}

// A machine short of memory or handles: every allocation the program reaches while it handles
// an input fails once, in turn. The fault is armed before the input is given, so the k-th
// allocation of a kind can be anywhere the input leads: the step, the repaint of the panes and
// the selector, the text, the after-message clean-up. (The steps' own allocations, armed
// inside the handler, are the steps' tests' table; this one is every point an input reaches.)
//
// Each row is an input in a state; the test first counts, by probing the fault counters
// afterwards, how many allocations of each kind the input makes, then fails each of them in
// its own run of the program and requires:
//
//   - at most one message box, with one of the platform's two texts, the title and the stop
//     icon; a failure that gets no box must leave nothing visible behind;
//   - nothing changed that should not: A and Fond as they were, and either the step done or
//     it stopped part-way, its own pane then as before or a plain copy of its source and
//     every other pane as before;
//   - the screen right as soon as the program is idle again, with no exposure to help it:
//     a paint must never leave a pane wrong because of its picture;
//   - no object left behind: contexts and bitmaps exactly as the panes need, and every object
//     back once the window is closed;
//   - the program goes on: the step the input chose runs again and gives what it should.

#include "Unit1.h"
#include "driven_program.h"
#include "platform/gdi/fault_injection.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/exceptions.h"

#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace reliability {
namespace {

using gdi::Resource;

constexpr Resource resources[] = {Resource::BitmapPixels, Resource::DeviceContext, Resource::Brush,
                                  Resource::Font, Resource::GlyphCache};
constexpr int resource_count = int(std::size(resources));

const char* name_of(Resource resource) {
    switch (resource) {
    case Resource::BitmapPixels:
        return "BitmapPixels";
    case Resource::DeviceContext:
        return "DeviceContext";
    case Resource::Brush:
        return "Brush";
    case Resource::Font:
        return "Font";
    case Resource::GlyphCache:
        return "GlyphCache";
    }
    return "?";
}

Input click_on(int item) {
    Input input;
    input.kind = Input::Kind::Click;
    input.at = {Spot::Kind::Item, item, 32768, 32768};
    return input;
}

Input key(ui::Key key) {
    Input input;
    input.kind = Input::Kind::Key;
    input.key = key;
    return input;
}

Input of_kind(Input::Kind kind, ui::Size size = {}) {
    Input input;
    input.kind = kind;
    input.size = size;
    return input;
}

// ---- counting allocations ----------------------------------------------------------------

// One allocation of the kind, given back at once; false when it failed. Glyphs are drawn from a
// face of a size the program never uses, one new character each time, so that each draw caches
// one glyph.
class Probe {
public:
    Probe() {
        LOGFONT request{};
        request.lfHeight = -37;
        std::strcpy(request.lfFaceName, "Arial");
        m_font = CreateFontIndirect(&request);
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateBitmap(64, 64, 1, 32, nullptr);
        m_previous_bitmap = SelectObject(m_dc, m_bitmap);
        m_previous_font = SelectObject(m_dc, m_font);
    }
    ~Probe() {
        SelectObject(m_dc, m_previous_font);
        SelectObject(m_dc, m_previous_bitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        DeleteObject(m_font);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    [[nodiscard]] bool ready() const { return m_font && m_dc && m_bitmap; }

    bool allocate(Resource resource) {
        switch (resource) {
        case Resource::BitmapPixels: {
            const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
            return bitmap && DeleteObject(bitmap);
        }
        case Resource::DeviceContext: {
            const HDC dc = CreateCompatibleDC(nullptr);
            return dc && DeleteDC(dc);
        }
        case Resource::Brush: {
            const HBRUSH brush = CreateSolidBrush(0);
            return brush && DeleteObject(brush);
        }
        case Resource::Font: {
            LOGFONT request{};
            request.lfHeight = -37;
            const HFONT font = CreateFontIndirect(&request);
            return font && DeleteObject(font);
        }
        case Resource::GlyphCache: {
            // Latin Extended-A and -B: a glyph each in every font the desktop offers.
            char utf8[3];
            const char32_t c = U'\u0100' + m_next_glyph++;
            utf8[0] = char(0xC0 | (c >> 6));
            utf8[1] = char(0x80 | (c & 0x3F));
            utf8[2] = 0;
            return TextOut(m_dc, 0, 0, utf8, 2);
        }
        }
        return false;
    }

private:
    HFONT m_font = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous_bitmap = nullptr;
    HGDIOBJ m_previous_font = nullptr;
    int m_next_glyph = 0;
};

// Faults armed with this many skips are never reached by one input; what is left of the skips
// afterwards says how many allocations the input made.
constexpr int counting_skips = 200;

using Counts = std::array<int, resource_count>;

// How many allocations of each kind the counted stretch made: the armed faults' skips count
// down one per allocation, and the probe uses up the rest.
Counts counted_allocations() {
    Counts counts{};
    Probe probe;
    for (int r = 0; r < resource_count; ++r) {
        int successes = 0;
        while (successes <= counting_skips && probe.allocate(resources[r]))
            ++successes;
        counts[std::size_t(r)] = counting_skips - successes;
    }
    gdi::disarm_faults();
    return counts;
}

void arm_counting(std::optional<Resource> except) {
    for (Resource resource : resources) {
        if (resource != except)
            gdi::fail_allocation(resource, counting_skips);
    }
}

void arm_opening(const std::optional<std::pair<Resource, int>>& opening) {
    if (opening)
        gdi::fail_allocation(opening->first, opening->second);
}

// ---- the rows ----------------------------------------------------------------------------

struct Row {
    const char* name;
    std::vector<int> before; // items clicked first, each once, in order
    Input input;
    int step; // the step the input runs, 0 for none
    SessionConfig config = {};
    // Fewest allocations of each kind the input must reach, so that a row cannot go quiet: the
    // points named in its comment.
    Counts at_least = {};
    // A fault armed with the input in every run, so that the error box opens: the sweep then
    // reaches the box's own allocations. Its kind is not swept.
    std::optional<std::pair<Resource, int>> opening = std::nullopt;
};

// clang-format off
const Row rows[] = {
    // Step 1 for the first time: A's own context, private pixels, font and brush, the mask's
    // context and bitmap; then the repaint of pane 1 and of the two items whose marks changed.
    {"FirstStep1", {}, click_on(0), 1, {}, {2, 2, 1, 1, 0}},
    // Step 1 again, with every pane full: the same but A's canvas has its font and brush, and
    // three panes are emptied and repainted with their digits.
    {"Step1AgainOverFullPanes", {0, 1, 2, 3}, click_on(0), 1, {}, {2, 2, 0, 0, 0}},
    // Step 2: pane 2's context, private copy of Fond, font and brush; its repaint draws it
    // through a context of its own.
    {"Step2", {0}, click_on(1), 2, {}, {1, 2, 1, 1, 0}},
    // Step 2 with no mask: a copy of Fond that the step still draws on.
    {"Step2WithoutMask", {}, click_on(1), 2, {}, {0, 1, 0, 0, 0}},
    // Step 3: the font and brush of pane 1's canvas, pane 3's context, private copy of A, font,
    // brush and the black brush; then its repaint.
    {"Step3", {0, 1}, click_on(2), 3, {}, {1, 2, 3, 1, 0}},
    {"Step3WithoutMask", {}, click_on(2), 3, {}, {0, 1, 0, 0, 0}},
    // Step 4: pane 4's context, private copy of pane 2, font and brush; pane 3 drawn through a
    // scratch context; the repaint.
    {"Step4", {0, 1, 2}, click_on(3), 4, {}, {1, 2, 1, 1, 0}},
    {"Step4WithoutPane3", {0, 1}, click_on(3), 4, {}, {1, 1, 0, 0, 0}},
    // The same steps from the keyboard: the focus moves, both items repaint.
    {"Step2ByArrow", {0}, key(ui::Key::Down), 2, {}, {1, 2, 1, 1, 0}},
    {"Step4ByArrowWithNavyText", {0, 1, 2}, key(ui::Key::Right), 4, {96, RGB(0, 0, 128)}, {1, 2, 1, 1, 0}},
    // Repaints alone: every pane draws its picture through a context of its own (the mask
    // pane through its mask), the digits and captions are text.
    {"ExposeWithEveryPaneFull", {0, 1, 2, 3}, of_kind(Input::Kind::Expose), 0, {}, {0, 5, 0, 0, 0}},
    {"ExposeAtTheStart", {}, of_kind(Input::Kind::Expose), 0, {}, {0, 2, 0, 0, 0}},
    // A larger client area: a new framebuffer, then everything repainted.
    {"ResizeWithEveryPaneFull", {0, 1, 2, 3}, of_kind(Input::Kind::Resize, {900, 800}), 0, {}, {1, 5, 0, 0, 0}},
    {"Step3At120Dpi", {0, 1}, click_on(2), 3, {120, RGB(0, 0, 0)}, {1, 2, 3, 1, 0}},
    // Step 1 stopped by its first context, so that the error box opens: its window's pixels,
    // its font and its brushes, each failing in turn while the box is being made and shown
    // (its text's glyphs are cached by then, from the window's captions).
    {"TheErrorBoxItself", {0, 1, 2, 3}, click_on(0), 1, {}, {1, 0, 1, 1, 0},
     std::pair{Resource::DeviceContext, 0}},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Gives the items of `before`, checking after each, then hands over.
class Script {
public:
    explicit Script(const Row& row) : m_row(row) {}

    // True while the row's earlier clicks are still being given, or one failed its check.
    bool setting_up(Driver& driver, std::optional<Failure>& failure) {
        if (m_given > m_checked) {
            m_checked = m_given;
            failure = driver.check();
            if (failure)
                return true;
        }
        if (m_given < m_row.before.size()) {
            driver.give(click_on(m_row.before[m_given++]));
            return true;
        }
        return false;
    }

private:
    const Row& m_row;
    std::size_t m_given = 0;
    std::size_t m_checked = 0;
};

Counts allocations_of(const Row& row, std::optional<Failure>& failure) {
    Counts counts{};
    Script script(row);
    bool given = false;
    const DrivenRun run = run_driven(row.config, [&](Driver& driver, std::optional<Failure>& f) {
        if (script.setting_up(driver, f))
            return !f;
        if (!given) {
            given = true;
            arm_counting(row.opening ? std::optional(row.opening->first) : std::nullopt);
            arm_opening(row.opening);
            driver.give(row.input);
            return true;
        }
        counts = counted_allocations();
        if (row.opening)
            counts[std::size_t(row.opening->first)] = 0; // armed to open the box, not counted
        return false;
    });
    failure = run.failure;
    return counts;
}

class Faults : public testing::TestWithParam<Row> {
protected:
    void TearDown() override { gdi::disarm_faults(); }
};

// The candidates a pane may hold after the fault, by content.
struct Candidates {
    std::vector<PictureRef> pictures;
    bool empty = false;
};

// What a pane holds, read through its canvas: its pixels, matched to a candidate by content.
std::optional<PictureRef> held_by(panes::TImage& image, const Candidates& candidates) {
    vcl::TGraphic* graphic = image.Picture().Graphic();
    if (!graphic || graphic->Empty())
        return candidates.empty ? std::optional<PictureRef>(nullptr) : std::nullopt;
    vcl::TCanvas& canvas = static_cast<vcl::TBitmap*>(graphic)->Canvas();
    std::vector<Rgb> pixels;
    pixels.reserve(std::size_t(graphic->Width()) * std::size_t(graphic->Height()));
    for (int y = 0; y < graphic->Height(); ++y) {
        for (int x = 0; x < graphic->Width(); ++x)
            pixels.push_back(rgb_of(canvas.Pixels(x, y)));
    }
    for (const PictureRef& picture : candidates.pictures) {
        if (picture && picture->width() == graphic->Width() &&
            picture->height() == graphic->Height() && picture->image.pixels() == pixels)
            return picture;
    }
    return std::nullopt;
}

// The model holds what the input leads to without a fault. The panes must hold that, or what
// the step leaves when it stops part-way: its own pane as before or a plain copy of its
// source, every other pane as before. The model is then set to what they hold; a message
// otherwise.
std::optional<std::string> where_it_stopped(DemoModel& model, int step,
                                            const std::array<PictureRef, 4>& before) {
    panes::TImage* const images[] = {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4};
    bool done = true;
    for (int n = 1; n <= 4 && done; ++n) {
        const PictureRef& after = model.pane(n);
        done = held_by(*images[n - 1], {{after}, !after}).has_value();
    }
    if (done)
        return std::nullopt;
    if (step == 0)
        return "the panes changed; " + model.describe();
    const Sources& sources = stored_sources();
    const PictureRef copies[] = {sources.a, sources.fond, sources.a, before[1]};
    for (int n = 1; n <= 4; ++n) {
        Candidates candidates{{before[std::size_t(n - 1)]}, !before[std::size_t(n - 1)]};
        if (n == step)
            candidates.pictures.push_back(copies[n - 1]);
        const auto held = held_by(*images[n - 1], candidates);
        if (!held)
            return "pane " + std::to_string(n) +
                   " holds neither the step's result nor what it leaves when it stops; " +
                   model.describe();
        model.set_pane(n, *held);
    }
    return std::nullopt;
}

TEST_P(Faults, EachAllocationFailsOnceWithOneBoxAndTheProgramGoesOn) {
    const Row& row = GetParam();
    std::optional<Failure> counting_failure;
    const Counts counts = allocations_of(row, counting_failure);
    ASSERT_FALSE(counting_failure) << counting_failure->check << ": " << counting_failure->detail;
    std::ostringstream reached;
    for (int r = 0; r < resource_count; ++r) {
        reached << ' ' << name_of(resources[r]) << " " << counts[std::size_t(r)];
        EXPECT_GE(counts[std::size_t(r)], row.at_least[std::size_t(r)])
            << name_of(resources[r]) << ": the input reaches fewer allocations than it must";
    }
    RecordProperty("allocations", reached.str());
    std::cout << "[ reaches  ]" << reached.str() << '\n';

    std::ostringstream failures;
    for (int r = 0; r < resource_count; ++r) {
        if (row.opening && row.opening->first == resources[r])
            continue;
        for (int skip = 0; skip < counts[std::size_t(r)]; ++skip) {
            const Resource resource = resources[r];
            Script script(row);
            int phase = 0;
            std::array<PictureRef, 4> before;
            std::size_t boxes = 0;
            const DrivenRun run = run_driven(row.config, [&](Driver& driver,
                                                             std::optional<Failure>& failure) {
                if (script.setting_up(driver, failure))
                    return !failure;
                DemoModel& model = driver.model();
                switch (phase++) {
                case 0:
                    for (int n = 1; n <= 4; ++n)
                        before[std::size_t(n - 1)] = model.pane(n);
                    arm_opening(row.opening);
                    gdi::fail_allocation(resource, skip);
                    driver.give(row.input);
                    return true;
                case 1: {
                    gdi::disarm_faults();
                    boxes = driver.display().message_boxes().size();
                    if (boxes > 1)
                        return false; // listed with their texts below
                    if (auto stopped = where_it_stopped(model, row.step, before)) {
                        failure = Failure{driver.inputs_given(), "panes after the fault", *stopped};
                        return false;
                    }
                    driver.mark_all_changed();
                    failure = driver.check_everything(boxes);
                    if (failure)
                        return false;
                    // The program goes on: another item, then the input's own step again.
                    if (row.step != 0) {
                        driver.give(click_on(row.step % 4));
                        return true;
                    }
                    driver.give(of_kind(Input::Kind::Expose));
                    phase = 3;
                    return true;
                }
                case 2:
                    failure = driver.check(boxes);
                    if (failure)
                        return false;
                    driver.give(click_on(row.step - 1));
                    return true;
                default:
                    failure = driver.check_everything(boxes);
                    return false;
                }
            });
            // Every point is tried; what failed is listed once for the row.
            std::ostringstream problems;
            if (run.failure)
                problems << run.failure->check << ": " << run.failure->detail << "; ";
            // A row whose opening fault shows its box may show one more: the swept allocation
            // then fails in the repaint after that box has closed, a second failure with its own
            // box. A failure while a box is open never stacks another on it.
            const std::size_t allowed_boxes = row.opening ? 2 : 1;
            if (run.boxes.size() > allowed_boxes) {
                problems << run.boxes.size() << " boxes:";
                for (const auto& box : run.boxes)
                    problems << " \"" << box.text << "\"";
                problems << "; ";
            }
            if (row.opening && run.boxes.empty())
                problems << "no box for the failed step; ";
            if (!run.boxes.empty()) {
                const auto& box = run.boxes[0];
                if (box.text != vcl::SOutOfResources && box.text != vcl::SNoCanvasHandle)
                    problems << "the box says \"" << box.text << "\"; ";
                if (box.caption != "Transparent-bitmap" || box.icon != ui::MessageBoxIcon::Stop)
                    problems << "the box has caption \"" << box.caption << "\" or no stop icon; ";
            }
            if (run.exit_code != 0)
                problems << "exit code " << run.exit_code << "; ";
            if (run.objects_after != run.objects_before)
                problems << run.objects_after - run.objects_before
                         << " objects left after closing; ";
            if (!problems.str().empty())
                failures << "\n  " << name_of(resource) << " allocation " << skip + 1 << " of "
                         << counts[std::size_t(r)]
                         << (run.boxes.empty() ? " (no box)" : " (box: " + run.boxes[0].text + ")")
                         << ": " << problems.str();
        }
    }
    EXPECT_TRUE(failures.str().empty()) << row.name << ":" << failures.str();
}

INSTANTIATE_TEST_SUITE_P(Inputs, Faults, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// A start short of memory: each allocation the start makes (the stored pictures, the window's
// framebuffer, every context, brush and font of the first paint, every glyph cached for the
// first time) fails once in its own run. The program either ends at once with one box, exit
// code 1 and nothing left behind, or starts, and then its first screen is the one a start
// without the fault shows: a glyph or a paint that failed must not show.
TEST(StartFaults, EachAllocationOfTheStartFailsOnce) {
    Counts counts{};
    std::vector<std::uint32_t> first_screen;
    const DrivenRun counted = run_driven({}, [](Driver&, std::optional<Failure>&) { return false; },
                                         {.before_start = [] { arm_counting(std::nullopt); },
                                          .when_shown =
                                              [&](const ObservedDisplay::Screen& shown) {
                                                  counts = counted_allocations();
                                                  first_screen = shown.pixels;
                                              }});
    ASSERT_FALSE(counted.failure) << counted.failure->detail;
    ASSERT_FALSE(first_screen.empty());
    std::ostringstream reached;
    for (int r = 0; r < resource_count; ++r)
        reached << ' ' << name_of(resources[r]) << " " << counts[std::size_t(r)];
    std::cout << "[ reaches  ]" << reached.str() << '\n';
    EXPECT_GT(counts[std::size_t(Resource::GlyphCache)], 0) << "the start caches no glyph";

    std::ostringstream failures;
    for (int r = 0; r < resource_count; ++r) {
        for (int skip = 0; skip < counts[std::size_t(r)]; ++skip) {
            const Resource resource = resources[r];
            bool started = false;
            std::size_t differing = 0;
            const DrivenRun run =
                run_driven({}, [](Driver&, std::optional<Failure>&) { return false; },
                           {.before_start = [&] { gdi::fail_allocation(resource, skip); },
                            .when_shown =
                                [&](const ObservedDisplay::Screen& shown) {
                                    gdi::disarm_faults();
                                    started = true;
                                    for (std::size_t i = 0;
                                         i < shown.pixels.size() && i < first_screen.size(); ++i)
                                        differing += shown.pixels[i] != first_screen[i] ? 1 : 0;
                                }});
            gdi::disarm_faults();
            std::ostringstream problems;
            if (started) {
                // A failure the start reports has its box; one it does not report must not
                // show.
                if (differing > 0 && run.boxes.empty())
                    problems << "no box, and the first screen differs in " << differing
                             << " pixels; ";
                if (run.failure)
                    problems << run.failure->check << ": " << run.failure->detail << "; ";
                if (run.exit_code != 0)
                    problems << "exit code " << run.exit_code << "; ";
            } else {
                if (run.exit_code != 1)
                    problems << "exit code " << run.exit_code << " without a window; ";
                if (run.boxes.size() != 1)
                    problems << run.boxes.size() << " boxes without a window; ";
            }
            if (run.boxes.size() > 1)
                problems << run.boxes.size() << " boxes; ";
            if (!run.boxes.empty() && run.boxes[0].text.empty())
                problems << "a box without text; ";
            if (run.objects_after != run.objects_before)
                problems << run.objects_after - run.objects_before
                         << " objects left after the end; ";
            if (!problems.str().empty())
                failures << "\n  " << name_of(resource) << " allocation " << skip + 1 << " of "
                         << counts[std::size_t(r)] << (started ? " (started" : " (did not start")
                         << (run.boxes.empty() ? ", no box)" : ", box: " + run.boxes[0].text + ")")
                         << ": " << problems.str();
        }
    }
    EXPECT_TRUE(failures.str().empty()) << "at the start:" << failures.str();
}

} // namespace
} // namespace reliability

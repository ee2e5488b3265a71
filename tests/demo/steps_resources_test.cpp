// The graphics objects the steps make and give back. Step 1 leaves a mask surface behind on
// purpose, owned by pane 1, and step 3 a brush only for one transfer, so leaks hide easily:
// the counts must come back to the same after every round, and to the start once the window
// is closed. When an allocation fails, the step stops with the platform's message in a box,
// no pane changes, it leaves nothing behind, and the next click works.

#include "Unit1.h"
#include "platform/gdi/fault_injection.h"
#include "platform/gdi/live_objects.h"
#include "platform/vcl/graphics/exceptions.h"
#include "steps_harness.h"

#include <map>
#include <optional>
#include <string>

namespace demo::test {
namespace {

using enum PaneHolds;
using gdi::ObjectKind;
using gdi::Resource;

using Counts = std::map<std::string, std::size_t>;

Counts live_counts() {
    return {{"contexts", gdi::live_objects(ObjectKind::DeviceContext)},
            {"bitmaps", gdi::live_objects(ObjectKind::Bitmap)},
            {"brushes", gdi::live_objects(ObjectKind::Brush)},
            {"fonts", gdi::live_objects(ObjectKind::Font)}};
}

// The first rounds make what stays for good: A's private pixels and its canvas's font and
// brush, and the fonts of the items' canvases on each item's first click. From then on every
// round must leave the counts as the one before did. After each step 1 the mask surface is
// all that is left beyond the first screen's objects, but for the copy of A that pane 1's
// bitmap keeps under it; the picture layer gives back its own contexts after every message.
TEST(StepResources, AlternatingStepsOneAndThreeLeavesOnlyOneMaskSurface) {
    constexpr int rounds = 25;
    std::vector<int> items;
    for (int round = 0; round < rounds; ++round)
        items.insert(items.end(), {0, 2});
    const std::size_t before = gdi::live_objects();
    Counts first_screen;
    std::array<Counts, 2> settled; // after step 1 and after step 3
    const auto run = run_inputs(clicks(items), [&](ui::HeadlessBackend&, std::size_t done) {
        if (done == 0) {
            first_screen = live_counts();
            return;
        }
        const std::size_t step = (done - 1) % 2;
        if (done <= 4)
            settled[step] = live_counts();
        EXPECT_EQ(live_counts(), settled[step]) << "after click " << done;
        EXPECT_EQ(live_counts()["contexts"], first_screen["contexts"] + 1)
            << "after click " << done;
        if (step == 0) {
            EXPECT_EQ(live_counts()["bitmaps"], first_screen["bitmaps"] + 2)
                << "after click " << done;
        }
    });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(gdi::live_objects(), before) << "after closing the window";
}

// What the item's step makes of the panes, by the rules of the demonstration; nullopt where a
// pane would hold a picture that has no name here.
std::optional<PaneStates> after_step(int item, PaneStates panes) {
    switch (item) {
    case 0:
        return PaneStates{Mask, Nothing, Nothing, Nothing};
    case 1:
        if (panes[0] != Mask && panes[0] != Nothing)
            return std::nullopt;
        return PaneStates{panes[0], panes[0] == Mask ? Cut : CopyOfFond, Nothing, Nothing};
    case 2:
        if (panes[0] != Mask && panes[0] != Nothing)
            return std::nullopt;
        return PaneStates{panes[0], panes[1], panes[0] == Mask ? Prepared : CopyOfA, Nothing};
    default:
        if (panes[1] == Nothing || panes[2] == Nothing)
            panes[3] = panes[1];
        else if (panes[1] == Cut && panes[2] == Prepared)
            panes[3] = Composite;
        else
            return std::nullopt;
        return panes;
    }
}

std::optional<PaneStates> after_steps(const std::vector<int>& items) {
    std::optional<PaneStates> panes = PaneStates{Nothing, Nothing, Nothing, Nothing};
    for (int item : items) {
        if (panes)
            panes = after_step(item, *panes);
    }
    return panes;
}

struct Fault {
    const char* name;
    std::vector<int> before; // items clicked first
    int item;                // the click whose step meets the fault
    Resource resource;
    int skip;
    std::string_view message;
};

constexpr std::string_view no_resources = vcl::SOutOfResources;
constexpr std::string_view no_canvas = vcl::SNoCanvasHandle;

// Each allocation a step makes or causes, in the order it makes them, with the message it
// gives. A fault in a step after the steps before it ran leaves the later panes full, so that
// emptying them too early shows: the step changes no pane.
// On a second round the canvases of A and pane 1 have their brush already, so those faults are
// met on the first. No step makes a font (StepsWithoutText below).
// clang-format off
const Fault faults[] = {
    // Step 1: A's own context, A's private pixels, its brush, then the mask surface.
    {"MaskSourceContext", {0, 1, 2, 3}, 0, Resource::DeviceContext, 0, no_canvas},
    {"MaskSourcePixels",  {0, 1, 2, 3}, 0, Resource::BitmapPixels,  0, no_resources},
    {"MaskSourceBrush",   {},           0, Resource::Brush,         0, no_resources},
    {"MaskContext",       {0, 1, 2, 3}, 0, Resource::DeviceContext, 1, no_resources},
    {"MaskBitmap",        {0, 1, 2, 3}, 0, Resource::BitmapPixels,  1, no_resources},
    // Step 2: pane 2's context, its private copy of Fond, its brush.
    {"CutContext",        {0, 1, 2, 3}, 1, Resource::DeviceContext, 0, no_canvas},
    {"CutPixels",         {0, 1, 2, 3}, 1, Resource::BitmapPixels,  0, no_resources},
    {"CutBrush",          {0, 1, 2, 3}, 1, Resource::Brush,         0, no_resources},
    // Step 3: the brush of pane 1's canvas, put into the mask context on its first use; pane
    // 3's context, private copy of A, its brush; the black brush.
    {"PrepareMaskBrush",  {0},          2, Resource::Brush,         0, no_resources},
    {"PrepareContext",    {0, 1, 2, 3}, 2, Resource::DeviceContext, 0, no_canvas},
    {"PreparePixels",     {0, 1, 2, 3}, 2, Resource::BitmapPixels,  0, no_resources},
    {"PrepareBrush",      {0, 1, 2, 3}, 2, Resource::Brush,         0, no_resources},
    {"PrepareBlackBrush", {0, 1, 2, 3}, 2, Resource::Brush,         1, no_resources},
    // Step 4: pane 4's context, its private copy of pane 2, its brush.
    {"FillContext",       {0, 1, 2},    3, Resource::DeviceContext, 0, no_canvas},
    {"FillPixels",        {0, 1, 2},    3, Resource::BitmapPixels,  0, no_resources},
    {"FillBrush",         {0, 1, 2},    3, Resource::Brush,         0, no_resources},
};
// clang-format on

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// After a fault the program goes on: another item, then the failed step's item again, and the
// panes are as the steps in turn make them.
struct Recovery {
    std::vector<int> items;
    PaneStates after;
};
const Recovery recoveries[] = {
    {{1, 0}, {Mask, Nothing, Nothing, Nothing}},
    {{0, 1}, {Mask, Cut, Nothing, Nothing}},
    {{1, 2}, {Mask, Cut, Prepared, Nothing}},
    {{2, 3}, {Mask, Cut, Prepared, Composite}},
};

class StepFaults : public testing::TestWithParam<Fault> {
protected:
    void TearDown() override { gdi::disarm_faults(); }
};

TEST_P(StepFaults, TheStepStopsWithItsMessageAndTheProgramGoesOn) {
    const Fault& fault = GetParam();
    std::vector<Input> inputs = clicks(fault.before);
    inputs.push_back(click_failing(fault.item, fault.resource, fault.skip));
    const Recovery& recovery = recoveries[fault.item];
    for (const Input& input : clicks(recovery.items))
        inputs.push_back(input);
    const std::size_t faulted = fault.before.size() + 1;

    const std::size_t before = gdi::live_objects();
    std::optional<Expected> expected;
    std::size_t boxes_after_fault = 0;
    const auto run = run_inputs(inputs, [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 0)
            expected.emplace(display, black);
        if (done == faulted) {
            boxes_after_fault = display.message_boxes().size();
            EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), fault.item);
            EXPECT_TRUE(expected->panes_are(display, *after_steps(fault.before)))
                << "after the fault";
        } else if (done == inputs.size()) {
            EXPECT_TRUE(expected->panes_are(display, recovery.after)) << "after the later clicks";
        }
    });
    EXPECT_EQ(boxes_after_fault, 1u);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, fault.message);
    EXPECT_EQ(run.boxes[0].caption, "Transparent-bitmap");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(gdi::live_objects(), before) << "after closing the window";
}

INSTANTIATE_TEST_SUITE_P(Allocations, StepFaults, testing::ValuesIn(faults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::string(info.param.name);
                         });

// The steps draw no text, so their canvases make no font: finding a face is the dearest thing a
// context can be given, and a font that cannot be made must stop none of them. Each row is a
// step on its canvases' first use, every font failing while it runs.
struct StepWithoutText {
    const char* name;
    std::vector<int> before; // items clicked first
    int item;
};

const StepWithoutText steps_without_text[] = {
    {"Mask", {}, 0},
    {"Cut", {0, 1, 2, 3}, 1},
    {"PrepareOnTheMask", {0}, 2},
    {"Prepare", {0, 1, 2, 3}, 2},
    {"Fill", {0, 1, 2}, 3},
};

void PrintTo(const StepWithoutText& row, std::ostream* out) {
    *out << row.name;
}

class StepsWithoutText : public testing::TestWithParam<StepWithoutText> {
protected:
    void TearDown() override { gdi::disarm_faults(); }
};

TEST_P(StepsWithoutText, MakeNoFontAndNeedNone) {
    constexpr int every_font = 1 << 30;
    const StepWithoutText& row = GetParam();
    std::vector<Input> inputs = clicks(row.before);
    inputs.push_back(click_failing(row.item, Resource::Font, 0, every_font));
    std::vector<int> all = row.before;
    all.push_back(row.item);
    const std::optional<PaneStates> after = after_steps(all);
    ASSERT_TRUE(after);

    std::optional<Expected> expected;
    std::size_t fonts_before = 0;
    const auto run = run_inputs(inputs, [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 0)
            expected.emplace(display, black);
        if (done == row.before.size())
            fonts_before = gdi::live_objects(ObjectKind::Font);
        if (done == inputs.size()) {
            EXPECT_EQ(gdi::live_objects(ObjectKind::Font), fonts_before);
            EXPECT_TRUE(expected->panes_are(display, *after));
            gdi::disarm_faults();
        }
    });
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front().text;
    EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StepsWithoutText, testing::ValuesIn(steps_without_text),
                         [](const testing::TestParamInfo<StepWithoutText>& info) {
                             return std::string(info.param.name);
                         });

// ---- every allocation of every step, after every chain of earlier steps ------------------

// Clicked after the failed step: the item before it, then the failed item again.
std::vector<int> recovery_of(int item) {
    return {(item + 3) % 4, item};
}

struct FailingStep {
    std::vector<int> before; // items clicked first
    int item;                // the click whose step meets each fault in turn
};

void PrintTo(const FailingStep& row, std::ostream* out) {
    *out << "step " << row.item + 1 << " after";
    for (int item : row.before)
        *out << ' ' << item + 1;
}

// Pane 1 empty or the mask, pane 2 empty, Fond or cut, pane 3 empty, A or prepared, pane 4
// in each of its states, and the canvases of A and pane 1 on their first use or later. A
// chain whose last item is the failing one would not run its step again, so it is left out.
std::vector<FailingStep> failing_steps() {
    const std::vector<std::vector<int>> chains = {
        {}, {0}, {2}, {0, 1}, {0, 2}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3, 0}, {0, 1, 2, 3, 0, 1},
    };
    std::vector<FailingStep> rows;
    for (int item = 0; item < 4; ++item) {
        for (const std::vector<int>& chain : chains) {
            if (chain.empty() || chain.back() != item)
                rows.push_back({chain, item});
        }
    }
    return rows;
}

class FailedStep : public testing::TestWithParam<FailingStep> {
protected:
    void TearDown() override { gdi::disarm_faults(); }
};

// The step is counted first, then run once for each allocation it tries, that one failing (a
// step that only copies, such as step 2 with pane 1 empty, tries none):
// one box with the platform's message, the item marked, every pane as before the click; then
// the item before it and the failed one again give what the steps give from those panes.
TEST_P(FailedStep, EachOfItsAllocationsFailingLeavesThePanesAsTheyWere) {
    const FailingStep& row = GetParam();
    const std::optional<PaneStates> before = after_steps(row.before);
    std::vector<int> all = row.before;
    all.push_back(row.item);
    std::vector<int> recovered_items = row.before;
    for (int item : recovery_of(row.item))
        recovered_items.push_back(item);
    const std::optional<PaneStates> recovered = after_steps(recovered_items);
    ASSERT_TRUE(before && after_steps(all) && recovered) << "a chain the model cannot follow";

    Allocations tried{};
    std::vector<Input> counting = clicks(row.before);
    counting.push_back(click_counting(row.item, tried));
    const auto counted = run_inputs(counting, [](ui::HeadlessBackend&, std::size_t) {});
    ASSERT_TRUE(counted.boxes.empty()) << counted.boxes[0].text;

    for (std::size_t r = 0; r < tried.size(); ++r) {
        for (int skip = 0; skip < int(tried[r]); ++skip) {
            const std::string fault = describe(resources[r]) + " allocation " +
                                      std::to_string(skip + 1) + " of " + std::to_string(tried[r]);
            std::vector<Input> inputs = clicks(row.before);
            inputs.push_back(click_failing(row.item, resources[r], skip));
            for (const Input& input : clicks(recovery_of(row.item)))
                inputs.push_back(input);
            const std::size_t faulted = row.before.size() + 1;
            const std::size_t objects = gdi::live_objects();
            std::optional<Expected> expected;
            std::size_t boxes_after_fault = 0;
            const auto run =
                run_inputs(inputs, [&](ui::HeadlessBackend& display, std::size_t done) {
                    if (done == 0)
                        expected.emplace(display, black);
                    if (done == faulted) {
                        gdi::disarm_faults();
                        boxes_after_fault = display.message_boxes().size();
                        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), row.item) << fault;
                        EXPECT_TRUE(expected->panes_are(display, *before)) << fault;
                    } else if (done == inputs.size()) {
                        EXPECT_TRUE(expected->panes_are(display, *recovered))
                            << fault << ", after the later clicks";
                    }
                });
            EXPECT_EQ(boxes_after_fault, 1u) << fault;
            EXPECT_EQ(run.boxes.size(), 1u) << fault;
            if (!run.boxes.empty()) {
                EXPECT_TRUE(run.boxes[0].text == vcl::SOutOfResources ||
                            run.boxes[0].text == vcl::SNoCanvasHandle)
                    << fault << ": " << run.boxes[0].text;
            }
            EXPECT_EQ(run.exit_code, 0) << fault;
            EXPECT_EQ(gdi::live_objects(), objects) << fault << ": objects left after closing";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, FailedStep, testing::ValuesIn(failing_steps()),
                         [](const testing::TestParamInfo<FailingStep>& info) {
                             std::string name = "Step" + std::to_string(info.param.item + 1);
                             name += info.param.before.empty() ? "AtTheStart" : "After";
                             for (int item : info.param.before)
                                 name += std::to_string(item + 1);
                             return name;
                         });

} // namespace
} // namespace demo::test

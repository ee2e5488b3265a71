// The graphics objects the steps make and give back. Step 1 leaves a mask surface behind on
// purpose, owned by pane 1, and step 3 a brush only for one transfer, so leaks hide easily:
// the counts must come back to the same after every round, and to the start once the window
// is closed. When an allocation fails, the step stops with the platform's message in a box,
// what it did before the failure stays, it leaves nothing behind, and the next click works.

#include "Unit1.h"
#include "platform/gdi/extensions.h"
#include "platform/vcl/Exceptions.h"
#include "steps_harness.h"

#include <map>
#include <optional>
#include <string>

namespace demo::test {
namespace {

using enum Holds;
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

struct Fault {
    const char* name;
    std::vector<int> before; // items clicked first
    int item;                // the click whose step meets the fault
    Resource resource;
    int skip;
    std::string_view message;
    PaneStates after;
};

constexpr std::string_view no_resources = vcl::SOutOfResources;
constexpr std::string_view no_canvas = vcl::SNoCanvasHandle;

// Each allocation a step makes or causes, in the order it makes them. A fault in a step after
// the steps before it ran leaves the later panes full, so that emptying them too early shows.
// On a second round the canvases of A and pane 1 have their font and brush already, so those
// faults are met on the first.
// clang-format off
const Fault faults[] = {
    // Step 1: A's own context, A's private pixels, its font and brush, then the mask surface.
    {"MaskSourceContext", {0, 1, 2, 3}, 0, Resource::DeviceContext, 0, no_canvas,    {CopyOfA, Cut, Prepared, Composite}},
    {"MaskSourcePixels",  {0, 1, 2, 3}, 0, Resource::BitmapPixels,  0, no_resources, {CopyOfA, Cut, Prepared, Composite}},
    {"MaskSourceFont",    {},           0, Resource::Font,          0, no_resources, {CopyOfA, Nothing, Nothing, Nothing}},
    {"MaskSourceBrush",   {},           0, Resource::Brush,         0, no_resources, {CopyOfA, Nothing, Nothing, Nothing}},
    {"MaskContext",       {0, 1, 2, 3}, 0, Resource::DeviceContext, 1, no_resources, {CopyOfA, Cut, Prepared, Composite}},
    {"MaskBitmap",        {0, 1, 2, 3}, 0, Resource::BitmapPixels,  1, no_resources, {CopyOfA, Cut, Prepared, Composite}},
    // Step 2: pane 2's context, its private copy of Fond, its font and brush.
    {"CutContext",        {0, 1, 2, 3}, 1, Resource::DeviceContext, 0, no_canvas,    {Mask, CopyOfFond, Prepared, Composite}},
    {"CutPixels",         {0, 1, 2, 3}, 1, Resource::BitmapPixels,  0, no_resources, {Mask, CopyOfFond, Prepared, Composite}},
    {"CutFont",           {0, 1, 2, 3}, 1, Resource::Font,          0, no_resources, {Mask, CopyOfFond, Prepared, Composite}},
    {"CutBrush",          {0, 1, 2, 3}, 1, Resource::Brush,         0, no_resources, {Mask, CopyOfFond, Prepared, Composite}},
    // Step 3: the font and brush of pane 1's canvas, put into the mask context on its first
    // use; pane 3's context, private copy of A, font and brush; the black brush.
    {"PrepareMaskFont",   {0},          2, Resource::Font,          0, no_resources, {Mask, Nothing, CopyOfA, Nothing}},
    {"PrepareMaskBrush",  {0},          2, Resource::Brush,         0, no_resources, {Mask, Nothing, CopyOfA, Nothing}},
    {"PrepareContext",    {0, 1, 2, 3}, 2, Resource::DeviceContext, 0, no_canvas,    {Mask, Cut, CopyOfA, Composite}},
    {"PreparePixels",     {0, 1, 2, 3}, 2, Resource::BitmapPixels,  0, no_resources, {Mask, Cut, CopyOfA, Composite}},
    {"PrepareFont",       {0, 1, 2, 3}, 2, Resource::Font,          0, no_resources, {Mask, Cut, CopyOfA, Composite}},
    {"PrepareBrush",      {0, 1, 2, 3}, 2, Resource::Brush,         0, no_resources, {Mask, Cut, CopyOfA, Composite}},
    {"PrepareBlackBrush", {0, 1, 2, 3}, 2, Resource::Brush,         1, no_resources, {Mask, Cut, CopyOfA, Composite}},
    // Step 4: pane 4's context, its private copy of pane 2, its font and brush.
    {"FillContext",       {0, 1, 2},    3, Resource::DeviceContext, 0, no_canvas,    {Mask, Cut, Prepared, Cut}},
    {"FillPixels",        {0, 1, 2},    3, Resource::BitmapPixels,  0, no_resources, {Mask, Cut, Prepared, Cut}},
    {"FillFont",          {0, 1, 2},    3, Resource::Font,          0, no_resources, {Mask, Cut, Prepared, Cut}},
    {"FillBrush",         {0, 1, 2},    3, Resource::Brush,         0, no_resources, {Mask, Cut, Prepared, Cut}},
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
            EXPECT_TRUE(expected->panes_are(display, fault.after)) << "after the fault";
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

} // namespace
} // namespace demo::test

// The mask that step 1 makes and every later step relies on: of the stored pictures, and of
// a picture whose top-left pixel is another colour than the stored teal.

#include "Unit1.h"
#include "steps_harness.h"

#include <algorithm>
#include <optional>

namespace demo::test {
namespace {

using enum PaneHolds;

// The counts of the stored pictures, as their generator made them: the enclosed area inside
// the "@" has the key colour too and counts as background.
TEST(StepMask, TheStoredPicturesMaskHasItsKnownCounts) {
    const auto run = run_inputs({click(0)}, [&](ui::HeadlessBackend&, std::size_t done) {
        if (done == 0)
            return;
        const Image mask = pixels_of(Form1->Image1->Picture());
        ASSERT_EQ(mask.pixels().size(), 192u * 192u);
        const auto& pixels = mask.pixels();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), test_support::white), 25'269);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), test_support::black), 11'595);
        EXPECT_EQ(mask.at(0, 0), test_support::white);
    });
    EXPECT_EQ(run.exit_code, 0);
}

// The key colour is whatever A's top-left pixel holds when step 1 runs: with Fond's paper in A
// the mask keeps only the pixels of that one shade, (0, 0) among them, and the steps after it
// follow. A key fixed to the stored teal would find no background at all.
TEST(StepMask, TheKeyColourIsATopLeftPixelWhenStepOneRuns) {
    const Input paper_into_a = [](ui::HeadlessBackend& display) {
        Form1->A->Picture().Assign(&Form1->Fond->Picture());
        display.expose(app::test::main_window());
    };
    std::optional<Expected> expected;
    const auto look = [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 1)
            expected.emplace(display, black);
        if (done == 5) {
            EXPECT_TRUE(expected->panes_are(display, {Mask, Cut, Prepared, Composite}));
        }
    };
    const auto run = run_inputs({paper_into_a, click(0), click(1), click(2), click(3)}, look);
    EXPECT_EQ(run.exit_code, 0);
}

} // namespace
} // namespace demo::test

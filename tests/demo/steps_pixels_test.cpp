// The four steps clicked in turn, each pane checked pixel for pixel, in its picture and on the
// screen, against the formula worked out from A and Fond. The window-text colour t colours
// the mask's 0 bits wherever they reach colour: in pane 1 on the screen, in the hole of
// pane 2 and in what pane 3 keeps of A. With the standard black t a mix-up of the mask's two
// conversions, or a missing NOT, goes unseen, so every check runs with a coloured t as well.

#include "Unit1.h"
#include "platform/gdi/system_colors.h"
#include "steps_harness.h"

#include <optional>

namespace demo::test {
namespace {

using enum Holds;

class StepPixels : public testing::TestWithParam<COLORREF> {
protected:
    void TearDown() override { gdi::reset_system_colors(); }
};

TEST_P(StepPixels, EachStepGivesItsPaneTheFormulasPixels) {
    const COLORREF text = GetParam();
    gdi::set_system_color(COLOR_WINDOWTEXT, text);
    const PaneStates after[] = {
        {Mask, Nothing, Nothing, Nothing}, {Mask, Cut, Nothing, Nothing},
        {Mask, Cut, Prepared, Nothing},    {Mask, Cut, Prepared, Composite},
        {Mask, Cut, Prepared, Composite}, // repainted after an exposure
    };
    std::vector<Input> inputs = clicks({0, 1, 2, 3});
    inputs.push_back(expose());
    std::optional<Expected> expected;
    const auto run = run_inputs(inputs, [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 0) {
            expected.emplace(display, text);
            return;
        }
        EXPECT_TRUE(expected->panes_are(display, after[done - 1])) << "after input " << done;
    });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(WindowText, StepPixels, testing::Values(black, RGB(0x20, 0x40, 0xC0)),
                         [](const testing::TestParamInfo<COLORREF>& info) {
                             return info.param == black ? "Black" : "Blue";
                         });

// The counts of the stored pictures, as their generator made them: the enclosed area inside
// the "@" has the key colour too and counts as background.
TEST(StepPixels, TheStoredPicturesMaskHasItsKnownCounts) {
    const auto run = run_inputs({click(0)}, [&](ui::HeadlessBackend&, std::size_t done) {
        if (done == 0)
            return;
        const Image mask = pixels_of(Form1->Image1->Picture());
        ASSERT_EQ(mask.pixels.size(), 192u * 192u);
        EXPECT_EQ(std::count(mask.pixels.begin(), mask.pixels.end(), white), 25'269);
        EXPECT_EQ(std::count(mask.pixels.begin(), mask.pixels.end(), black), 11'595);
        EXPECT_EQ(mask.at(0, 0), white);
    });
    EXPECT_EQ(run.exit_code, 0);
}

// The key colour is whatever A's top-left pixel holds when step 1 runs, not the stored
// picture's teal: with Fond's paper in A the mask keeps only the pixels of that one shade,
// (0, 0) among them, and the steps follow it.
TEST(StepPixels, TheKeyColourIsATopLeftPixelWhenStepOneRuns) {
    const Input paper_into_a = [](ui::HeadlessBackend& display) {
        Form1->A->Picture().Assign(&Form1->Fond->Picture());
        display.expose(app::test::main_window());
    };
    std::optional<Expected> expected;
    const auto look = [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 1) {
            expected.emplace(display, black);
        } else if (done == 2) {
            EXPECT_EQ(pixels_of(Form1->Image1->Picture()).at(0, 0), white);
        } else if (done == 5) {
            EXPECT_TRUE(expected->panes_are(display, {Mask, Cut, Prepared, Composite}));
        }
    };
    const auto run = run_inputs({paper_into_a, click(0), click(1), click(2), click(3)}, look);
    EXPECT_EQ(run.exit_code, 0);
}

} // namespace
} // namespace demo::test

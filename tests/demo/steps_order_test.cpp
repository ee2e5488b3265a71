// The steps chosen in turn and in any other order. Each works on what the panes hold when it
// runs, so a step that reads a pane left shared, a stale mask, or a result pane that a later
// step changed shows here as a pane holding the wrong picture. After every click each pane's
// picture and the screen over it are checked pixel for pixel against the formula worked out
// from A and Fond, A and Fond with them, and once more after the whole window was repainted,
// which pane 1 must do from its mask rather than from the copy of A its bitmap holds.
//
// Every sequence runs with the standard black window text and with a coloured one: t colours
// the mask's 0 bits wherever they reach colour (pane 1 on the screen, the hole of pane 2,
// what pane 3 keeps of A), and a black t hides a mix-up of the two conversions of the mask, a
// missing NOT, or a transfer from an empty pane 1 that touches a pixel.

#include "Unit1.h"
#include "platform/gdi/system_colours.h"
#include "steps_harness.h"

#include <optional>
#include <tuple>

namespace demo::test {
namespace {

using enum PaneHolds;

struct Choice {
    int item;
    PaneStates after;
};

struct Sequence {
    const char* name;
    std::vector<Choice> choices;
};

const Sequence sequences[] = {
    // Each step again while the panes after it are full empties them; step 1 after step 4
    // makes the same mask anew, and the new mask works.
    {"InTurnAndBackFromEachStep",
     {{0, {Mask, Nothing, Nothing, Nothing}},
      {1, {Mask, Cut, Nothing, Nothing}},
      {2, {Mask, Cut, Prepared, Nothing}},
      {3, {Mask, Cut, Prepared, Composite}},
      {2, {Mask, Cut, Prepared, Nothing}},
      {3, {Mask, Cut, Prepared, Composite}},
      {1, {Mask, Cut, Nothing, Nothing}},
      {2, {Mask, Cut, Prepared, Nothing}},
      {3, {Mask, Cut, Prepared, Composite}},
      {0, {Mask, Nothing, Nothing, Nothing}},
      {2, {Mask, Nothing, Prepared, Nothing}}}},
    // Without a mask in pane 1, steps 2 and 3 copy their sources unchanged.
    {"TwoBeforeOne",
     {{1, {Nothing, CopyOfFond, Nothing, Nothing}},
      {0, {Mask, Nothing, Nothing, Nothing}},
      {1, {Mask, Cut, Nothing, Nothing}}}},
    {"ThreeBeforeOne",
     {{2, {Nothing, Nothing, CopyOfA, Nothing}},
      {0, {Mask, Nothing, Nothing, Nothing}},
      {2, {Mask, Nothing, Prepared, Nothing}}}},
    // With pane 2 empty pane 4 stays empty, whatever pane 3 holds.
    {"FourWithPaneTwoEmpty",
     {{3, {Nothing, Nothing, Nothing, Nothing}},
      {0, {Mask, Nothing, Nothing, Nothing}},
      {2, {Mask, Nothing, Prepared, Nothing}},
      {3, {Mask, Nothing, Prepared, Nothing}}}},
    // With pane 3 empty pane 4 is a copy of pane 2.
    {"FourWithPaneThreeEmpty",
     {{0, {Mask, Nothing, Nothing, Nothing}},
      {1, {Mask, Cut, Nothing, Nothing}},
      {3, {Mask, Cut, Nothing, Cut}}}},
    // Step 2 empties pane 3 again, so pane 4 ends as a copy of pane 2.
    {"OneThreeTwoFour",
     {{0, {Mask, Nothing, Nothing, Nothing}},
      {2, {Mask, Nothing, Prepared, Nothing}},
      {1, {Mask, Cut, Nothing, Nothing}},
      {3, {Mask, Cut, Nothing, Cut}}}},
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

using OrderCase = std::tuple<Sequence, COLORREF>;

class StepOrder : public testing::TestWithParam<OrderCase> {
protected:
    void TearDown() override { gdi::reset_system_colours(); }
};

TEST_P(StepOrder, EveryPaneHoldsWhatTheStepsSoFarMake) {
    const Sequence& sequence = std::get<0>(GetParam());
    const COLORREF text = std::get<1>(GetParam());
    gdi::set_system_colour(COLOR_WINDOWTEXT, text);
    std::vector<Input> inputs;
    for (const Choice& choice : sequence.choices)
        inputs.push_back(click(choice.item));
    inputs.push_back(expose());
    std::optional<Expected> expected;
    const auto run = run_inputs(inputs, [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 0) {
            expected.emplace(display, text);
            return;
        }
        const std::size_t last = std::min(done, sequence.choices.size()) - 1;
        EXPECT_TRUE(expected->panes_are(display, sequence.choices[last].after))
            << (done > sequence.choices.size()
                    ? "after the exposure"
                    : "after click " + std::to_string(done) + " on item " +
                          std::to_string(sequence.choices[last].item));
    });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Sequences, StepOrder,
                         testing::Combine(testing::ValuesIn(sequences),
                                          testing::Values(black, RGB(0x20, 0x40, 0xC0))),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             const bool black_text = std::get<1>(info.param) == black;
                             return std::string(std::get<0>(info.param).name) +
                                    (black_text ? "_BlackText" : "_BlueText");
                         });

// The handler runs no step for an index that names none: -1 while nothing is marked, or an
// item past the four steps.
TEST(StepDispatch, AnIndexOutsideTheStepsChangesNothing) {
    const Input fifth_item = [](ui::HeadlessBackend& display) {
        Form1->RadioGroup1->set_Items({"1", "2", "3", "4", "5"});
        click(4)(display);
    };
    std::optional<Expected> expected;
    const auto run = run_inputs({fifth_item}, [&](ui::HeadlessBackend& display, std::size_t done) {
        if (done == 0) {
            expected.emplace(display, black);
            ASSERT_EQ(Form1->RadioGroup1->ItemIndex(), -1);
            Form1->RadioGroup1Click(Form1->RadioGroup1);
        } else {
            EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 4);
        }
        for (TImage* pane : {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4})
            EXPECT_EQ(pane->Picture().Graphic(), nullptr) << pane->Name();
        EXPECT_TRUE(same_pixels(pixels_of(Form1->A->Picture()), expected->a()));
    });
    EXPECT_EQ(run.exit_code, 0);
}

} // namespace
} // namespace demo::test

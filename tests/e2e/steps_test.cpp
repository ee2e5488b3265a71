// The four steps, each chosen by a real click on the middle of its item's band, checked pixel
// for pixel against the results worked out from A and Fond as the screen showed them at start.
// Each sequence runs in a program of its own, since every step works on what the panes hold.

#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"

#include <gtest/gtest.h>
#include <vector>

namespace e2e {
namespace {

using enum PaneHolds;

enum class Marked { Newly, Already };

struct Choice {
    int item;
    PaneStates after;
    Marked marked = Marked::Newly; // Already: the click lands on the marked item
};

struct Sequence {
    const char* name;
    std::vector<Choice> choices;
};

const Sequence sequences[] = {
    {"InOrderThenBack",
     {
         {0, {Mask, Nothing, Nothing, Nothing}},
         {1, {Mask, Cut, Nothing, Nothing}},
         {2, {Mask, Cut, Prepared, Nothing}},
         {3, {Mask, Cut, Prepared, Composite}},
         // An earlier step empties the panes after its own.
         {1, {Mask, Cut, Nothing, Nothing}},
         {1, {Mask, Cut, Nothing, Nothing}, Marked::Already},
         {0, {Mask, Nothing, Nothing, Nothing}},
     }},
    // Each step works on what the panes hold: with no mask in pane 1 steps 2 and 3 copy their
    // source unchanged, and step 4 with pane 3 empty copies pane 2.
    {"OutOfOrder",
     {
         {2, {Nothing, Nothing, CopyOfA, Nothing}},
         {1, {Nothing, CopyOfFond, Nothing, Nothing}},
         {0, {Mask, Nothing, Nothing, Nothing}},
         {2, {Mask, Nothing, Prepared, Nothing}},
         {1, {Mask, Cut, Nothing, Nothing}},
         {3, {Mask, Cut, Nothing, Cut}},
     }},
};

std::string describe(const Choice& choice) {
    std::string text = "click on item " + std::to_string(choice.item);
    if (choice.marked == Marked::Already)
        text += ", already marked";
    text += ", then";
    for (std::size_t i = 0; i < choice.after.size(); ++i)
        text += " pane " + std::to_string(i + 1) + ": " + to_string(choice.after[i]) + ";";
    return text;
}

// Only the chosen item differs from how the items looked at start: its mark is the only one.
ScreenCheck marks_only(int item, const std::vector<Image>& bands_at_start) {
    return [item, &bands_at_start](const Image& client) {
        for (int k = 0; k < layout::item_count; ++k) {
            const bool same =
                client.cropped(layout::item_band(k)) == bands_at_start[std::size_t(k)];
            if (k == item && same)
                return testing::AssertionFailure() << "item " << k << " looks as at start";
            if (k != item && !same)
                return testing::AssertionFailure()
                       << "item " << k << " changed though item " << item << " was chosen";
        }
        return testing::AssertionSuccess();
    };
}

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class Steps : public testing::TestWithParam<Sequence> {};

TEST_P(Steps, EachClickShowsItsStepsResults) {
    ProgramSession session;
    const auto& stored = StoredPictures::get();
    ASSERT_TRUE(eventually(session, shows_source_pictures(stored.a, stored.fond)));
    const Image start = settled_client(session);
    // The expected panes come from what the screen shows, which must be the stored pictures.
    const Image a = start.cropped(layout::picture_a);
    const Image fond = start.cropped(layout::picture_fond);
    ASSERT_EQ(a, stored.a);
    ASSERT_EQ(fond, stored.fond);
    ASSERT_EQ(a.at(0, 0), (Rgb{0, 128, 128})) << "the key colour is A's top-left pixel, teal";
    const ExpectedPanes expected(a, fond);
    std::vector<Image> bands_at_start;
    for (int k = 0; k < layout::item_count; ++k)
        bands_at_start.push_back(start.cropped(layout::item_band(k)));

    for (const Choice& choice : GetParam().choices) {
        SCOPED_TRACE(describe(choice));
        const Image before = settled_client(session);
        session.click(layout::item_band(choice.item).centre());
        if (choice.marked == Marked::Already) {
            EXPECT_TRUE(stays_unchanged(session, before));
            continue;
        }
        ASSERT_TRUE(eventually(
            session, all_of({shows_panes(expected, choice.after), shows_source_pictures(a, fond),
                             marks_only(choice.item, bands_at_start)})));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Steps, testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e

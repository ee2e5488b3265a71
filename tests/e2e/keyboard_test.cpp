// The keyboard, with openbox giving the window the focus as on a desktop. At start no item
// can take the focus, so keys change nothing; once an item is marked the arrow keys move the
// selection through the items, wrapping at both ends, and each move runs its step.

#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_wait.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <vector>

namespace e2e {
namespace {

using enum PaneHolds;

// The opening state both tests share: the window active under openbox, both source pictures shown
// and the four result panes empty. GoogleTest's ASSERT macros return from the function, which a
// constructor does not allow, so these are EXPECTs and construction carries on after a failure.
// Each test must therefore check HasFailure() straight after making a Start.
struct Start {
    ProgramSession session{SessionOptions::framed()};
    ExpectedPanes expected{StoredPictures::get().a, StoredPictures::get().fond};

    Start() {
        const auto& stored = StoredPictures::get();
        EXPECT_TRUE(session.wait_until_active()) << "openbox did not activate the window";
        EXPECT_TRUE(eventually(
            session, all_of({shows_source_pictures(stored.a, stored.fond),
                             shows_panes(expected, {Nothing, Nothing, Nothing, Nothing})})));
    }
};

// Element k is the picture of item k, so two results can be compared index by index.
std::vector<Image> bands(const Image& client) {
    std::vector<Image> result;
    for (int k = 0; k < layout::item_count; ++k)
        result.push_back(client.cropped(layout::item_band(k)));
    return result;
}

// The returned check keeps a reference to `wanted` and the bare pointer `when`, so both must
// outlive the wait that runs it. It stops at the first item that differs and names it.
ScreenCheck bands_are(const std::vector<Image>& wanted, const char* when) {
    return [&wanted, when](const Image& client) {
        const auto now = bands(client);
        for (int k = 0; k < layout::item_count; ++k) {
            if (now[std::size_t(k)] != wanted[std::size_t(k)])
                return testing::AssertionFailure()
                       << "item " << k << " does not look as it did " << when;
        }
        return testing::AssertionSuccess();
    };
}

TEST(Keyboard, KeysAtStartChangeNothing) {
    Start start;
    if (testing::Test::HasFailure())
        return;
    // Taken once, before the first key, so each press is compared with the untouched window and
    // not with what the previous press left.
    const Image before = settled_client(start.session);
    const struct {
        const char* name;
        std::vector<KeySymbol> keys;
    } presses[] = {
        {"Tab", {XK_Tab}},     {"Shift+Tab", {XK_Shift_L, XK_Tab}},
        {"Down", {XK_Down}},   {"Up", {XK_Up}},
        {"space", {XK_space}},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        // A single key and a pair go through different calls; the pair is Shift with Tab, in that
        // order.
        if (press.keys.size() == 1)
            start.session.input().press_key(press.keys[0]);
        else
            start.session.input().press_keys({press.keys[0], press.keys[1]});
        EXPECT_TRUE(stays_unchanged(start.session, before));
    }
}

TEST(Keyboard, ArrowsWrapAroundAndRunTheirSteps) {
    Start start;
    if (testing::Test::HasFailure())
        return;
    // How each item looks without a mark; the later steps detect a mark as any difference from
    // these pictures.
    const auto at_start = bands(settled_client(start.session));

    // Step 4 with panes 2 and 3 empty leaves pane 4 empty: only the mark shows the choice.
    start.session.click(layout::item_band(3).centre());
    // The panes are already empty before the click, so the pane check alone would pass at once.
    // Comparing the band of item 3 (y from 137 to 171) first makes the wait last until the click
    // has had its effect.
    ASSERT_TRUE(eventually(start.session, [&](const Image& client) {
        if (client.cropped(layout::item_band(3)) == at_start[3])
            return testing::AssertionFailure() << "item 3 shows no mark after its click";
        return shows_panes(start.expected, {Nothing, Nothing, Nothing, Nothing})(client);
    }));
    // Item 3 marked and the others not: the picture that the Up at the end must bring back.
    const auto item_3_chosen = bands(settled_client(start.session));

    // Item 3 is the last of the four, so Down has to wrap to item 0.
    start.session.input().press_key(XK_Down);
    {
        SCOPED_TRACE("Down from item 3 chooses item 0 and runs step 1");
        EXPECT_TRUE(eventually(
            start.session, all_of({
                               shows_panes(start.expected, {Mask, Nothing, Nothing, Nothing}),
                               [&](const Image& client) {
                                   // Both bands are compared, since the mark has to leave item 3
                                   // as well as arrive at item 0.
                                   if (client.cropped(layout::item_band(3)) != at_start[3])
                                       return testing::AssertionFailure()
                                              << "item 3 still shows a mark";
                                   if (client.cropped(layout::item_band(0)) == at_start[0])
                                       return testing::AssertionFailure() << "item 0 shows no mark";
                                   return testing::AssertionSuccess();
                               },
                           })));
    }

    // Step 4 adds nothing while pane 2 is empty, so the panes look the same before and after this
    // key. Only the bands, all four matching the earlier click, show that the selection moved
    // back.
    start.session.input().press_key(XK_Up);
    {
        SCOPED_TRACE("Up from item 0 chooses item 3 and runs step 4, with pane 2 empty");
        EXPECT_TRUE(eventually(
            start.session, all_of({shows_panes(start.expected, {Mask, Nothing, Nothing, Nothing}),
                                   bands_are(item_3_chosen, "when item 3 was clicked")})));
    }
}

} // namespace
} // namespace e2e

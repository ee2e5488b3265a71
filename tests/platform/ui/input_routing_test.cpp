// Where input goes: the mouse to the topmost window under the pointer, or to the one that
// took the press until the release; keys to the focused window and up through its parents;
// nothing to disabled windows.

#include "ui_test.h"

namespace ui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 200 by 100 client area; b overlaps a and lies above it, a1 sits inside a.
class InputRouting : public UiTest {
protected:
    // Showing the window brings focus and paint entries; they are dropped so that each test sees
    // only its own input.
    InputRouting() {
        top.show();
        system().process_pending();
        take_log();
    }

    // The log without paints, which every change of state brings.
    Log input_log() {
        // The spaces around the word match entries such as "a paint 0,0 50x50". Like take_log,
        // this empties the log, so each call returns only what is new.
        Log entries;
        for (std::string& entry : take_log()) {
            if (entry.find(" paint ") == std::string::npos)
                entries.push_back(std::move(entry));
        }
        return entries;
    }

    ProbeTop top{m_log, "top", grey, outer_for({200, 100}), "routing"};
    ProbeWindow a{m_log, "a", red, top, Rect{10, 10, 50, 50}};
    // Covers (40, 40) up to but not including (90, 90), and shares the corner from 40 to 60 with
    // a. It is declared later and so lies on top there.
    ProbeWindow b{m_log, "b", green, top, Rect{40, 40, 50, 50}};
    ProbeWindow a1{m_log, "a1", blue, a, Rect{5, 5, 10, 10}};
};

TEST_F(InputRouting, APressGoesToTheTopmostWindowUnderThePointerInItsOwnCoordinates) {
    // Each point is relative to the client area, each result to the window hit. For (16, 16) the
    // corner of a1 is 10 + 5 = 15, which leaves (1, 1). (89, 89) is the last point inside b, and
    // (90, 90) already belongs to top.
    const struct {
        Point at;
        const char* expected;
    } cases[] = {
        {{12, 12}, "a down 2,2"},   {{16, 16}, "a1 down 1,1"},    {{45, 45}, "b down 5,5"},
        {{89, 89}, "b down 49,49"}, {{90, 90}, "top down 90,90"}, {{150, 80}, "top down 150,80"},
    };
    for (const auto& c : cases) {
        display().click(top.id(), c.at);
        system().process_pending();
        const Log log = input_log();
        ASSERT_FALSE(log.empty());
        // Only the first entry counts, because the click logs its release too.
        EXPECT_EQ(log.front(), c.expected);
    }
}

TEST_F(InputRouting, TheWindowThatTookThePressGetsEverythingUntilTheRelease) {
    display().press(top.id(), {12, 12});
    display().move(top.id(), {70, 70}); // over b
    // While a holds the mouse, points are still given relative to it, even outside: (250, 5) less
    // (10, 10) is (240, -5), so a handler must expect negative values.
    display().move(top.id(), {250, 5}); // outside the window
    display().release(top.id(), {70, 70});
    // The release ended the hold, so this move goes by the pointer again and reaches b as (31,
    // 31).
    display().move(top.id(), {71, 71});
    system().process_pending();
    EXPECT_THAT(input_log(), ElementsAre("a down 2,2", "a move 60,60", "a move 240,-5",
                                         "a up 60,60", "b move 31,31"));
}

TEST_F(InputRouting, DisabledWindowsAndTheWindowsInsideThemGetNoInput) {
    // Input over a disabled window is swallowed, not handed to top behind it. Disabling a covers
    // a1 as well, while b still gets its click in the part that overlaps a.
    a.set_enabled(false);
    display().click(top.id(), {12, 12});
    display().click(top.id(), {16, 16});
    display().double_click(top.id(), {16, 16});
    display().wheel(top.id(), {16, 16}, {0, 1});
    display().click(top.id(), {45, 45});
    system().process_pending();
    EXPECT_THAT(input_log(), ElementsAre("b down 5,5", "b up 5,5"));
}

TEST_F(InputRouting, HiddenWindowsAreSeenThrough) {
    b.set_visible(false);
    // The same point that hits b at (5, 5) while it is visible now falls through to a, 45 - 10 =
    // 35.
    display().click(top.id(), {45, 45});
    system().process_pending();
    EXPECT_THAT(input_log(), ElementsAre("a down 35,35", "a up 35,35"));
}

TEST_F(InputRouting, TheSecondPressOfADoubleClickArrivesAsADoubleClick) {
    display().double_click(top.id(), {45, 45});
    system().process_pending();
    EXPECT_THAT(input_log(), ElementsAre("b down 5,5", "b up 5,5", "b double 5,5", "b up 5,5"));
}

TEST_F(InputRouting, KeysGoToTheFocusedWindowAndUpItsParentsUntilOneTakesThem) {
    a1.set_focus();
    input_log();
    display().type_key(Key::Enter, Modifier::Shift);
    system().process_pending();
    // No window accepts the key, so press and release each climb from a1 through a to top.
    EXPECT_THAT(input_log(), ElementsAre("a1 keydown Enter+shift", "a keydown Enter+shift",
                                         "top keydown Enter+shift", "a1 keyup Enter",
                                         "a keyup Enter", "top keyup Enter"));
    // A window that accepts the key ends the climb: a1 is still asked first, but top no longer
    // hears of it.
    a.accepts = true;
    display().key_down(letter_key('Q'), Modifiers{Modifier::Control, Modifier::Alt});
    system().process_pending();
    EXPECT_THAT(input_log(), ElementsAre("a1 keydown Q+ctrl+alt", "a keydown Q+ctrl+alt"));
}

TEST_F(InputRouting, DisablingTheFocusedWindowSendsKeysToTheTopLevelWindow) {
    a1.set_focus();
    a.set_enabled(false);
    // Focus changes happen inside the calls themselves, so they are in the log before any message
    // is processed.
    EXPECT_THAT(input_log(),
                ElementsAre("top focusout", "a1 focusin", "a1 focusout", "top focusin"));
    display().key_down(Key::Space);
    system().process_pending();
    EXPECT_THAT(input_log(), ElementsAre("top keydown Space"));
    a1.set_focus(); // refused: it cannot take the focus now
    EXPECT_THAT(input_log(), IsEmpty());
}

TEST_F(InputRouting, DestroyingTheWindowThatHoldsTheMouseReleasesIt) {
    auto doomed = std::make_unique<ProbeWindow>(m_log, "doomed", red, top, Rect{100, 10, 20, 20});
    display().press(top.id(), {105, 15});
    // The press must be handled before the window goes, or it would never have held the mouse.
    system().process_pending();
    doomed.reset();
    display().move(top.id(), {12, 12});
    display().release(top.id(), {12, 12});
    system().process_pending();
    // After the destruction the mouse goes by the pointer again, so a gets a release without
    // having had the press.
    EXPECT_THAT(input_log(), ElementsAre("doomed down 5,5", "a move 2,2", "a up 2,2"));
}

} // namespace
} // namespace ui::test

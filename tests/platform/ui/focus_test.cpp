// The keyboard focus: a change tells the old and the new holder; Tab and Shift+Tab walk the
// tab stops in tab order; a top-level window that becomes active again gives the focus back
// to the window that had it.

#include "ui_test.h"

namespace ui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Focus : public UiTest {
protected:
    // After this top is active and holds the focus itself, which is why the first change in a test
    // begins with "top focusout".
    Focus() {
        for (ProbeWindow* w : {&first, &second, &third, &inner})
            w->set_tab_stop(true);
        top.show();
        system().process_pending();
        take_log();
    }

    // Presses Tab (with the modifiers) and names the window that then holds the focus.
    std::string tab(Modifiers modifiers = {}) {
        // The key is only queued here; it has to be processed before the holder is read.
        display().key_down(Key::Tab, modifiers);
        system().process_pending();
        return holder();
    }
    // Finds the name by comparing addresses. A window that isn't a member of the fixture, such as
    // one made inside a test, comes out as "?".
    std::string holder() {
        Window& w = top.focus_holder();
        // The first entry spells out the pair type so that the others can be written as plain
        // braces.
        for (auto [window, name] : {std::pair<Window*, const char*>{&top, "top"},
                                    {&first, "first"},
                                    {&second, "second"},
                                    {&group, "group"},
                                    {&inner, "inner"},
                                    {&third, "third"}}) {
            if (window == &w)
                return name;
        }
        return "?";
    }
    // Takes the whole log and keeps the focus entries, dropping the rest. Called without using the
    // result, it simply clears the log.
    Log focus_log() {
        Log entries;
        for (std::string& entry : take_log()) {
            if (entry.find("focus") != std::string::npos)
                entries.push_back(std::move(entry));
        }
        return entries;
    }

    // Windows join the tab order as they are declared. The group is no stop itself, but inner,
    // inside it, is reached at the group's place between second and third.
    ProbeTop top{m_log, "top", grey, outer_for({300, 100}), "focus"};
    ProbeWindow first{m_log, "first", red, top, Rect{0, 0, 20, 20}};
    ProbeWindow second{m_log, "second", red, top, Rect{30, 0, 20, 20}};
    ProbeWindow group{m_log, "group", green, top, Rect{60, 0, 100, 50}}; // not a tab stop
    ProbeWindow inner{m_log, "inner", blue, group, Rect{10, 10, 20, 20}};
    ProbeWindow third{m_log, "third", red, top, Rect{200, 0, 20, 20}};
};

TEST_F(Focus, AChangeTellsTheOldHolderAndThenTheNewOne) {
    second.set_focus();
    EXPECT_THAT(focus_log(), ElementsAre("top focusout", "second focusin"));
    EXPECT_TRUE(second.has_focus());
    third.set_focus();
    EXPECT_THAT(focus_log(), ElementsAre("second focusout", "third focusin"));
    // Giving the focus to the window that already has it is no change, so neither event is sent.
    third.set_focus();
    EXPECT_THAT(focus_log(), IsEmpty());
    top.set_focus();
    EXPECT_THAT(focus_log(), ElementsAre("third focusout", "top focusin"));
}

TEST_F(Focus, TabWalksTheTabStopsDepthFirstAndWrapsRound) {
    EXPECT_EQ(tab(), "first");
    EXPECT_EQ(tab(), "second");
    EXPECT_EQ(tab(), "inner");
    EXPECT_EQ(tab(), "third");
    EXPECT_EQ(tab(), "first");
    // Going backwards from the first stop wraps to the last, and the next step enters the group
    // from behind.
    EXPECT_EQ(tab(Modifier::Shift), "third");
    EXPECT_EQ(tab(Modifier::Shift), "inner");
    EXPECT_THAT(take_log(),
                ::testing::Not(::testing::Contains(::testing::HasSubstr("keydown Tab"))))
        << "Tab itself reaches no window";
}

TEST_F(Focus, ShiftTabFromTheTopLevelWindowStartsAtTheLastTabStop) {
    // Top holds the focus but is not a tab stop, so there is no place to step back from and the
    // walk starts at its end.
    EXPECT_EQ(tab(Modifier::Shift), "third");
}

TEST_F(Focus, TabSkipsWindowsThatCannotTakeTheFocusAndFollowsTheTabOrder) {
    second.set_visible(false);
    group.set_enabled(false); // and so inner with it
    EXPECT_EQ(tab(), "first");
    EXPECT_EQ(tab(), "third");
    second.set_visible(true);
    group.set_enabled(true);
    // Moving third to place 0 pushes first to place 1. With inner no longer a stop the order is
    // third, first, second, so Tab from second wraps to third.
    third.set_tab_order(0);
    inner.set_tab_stop(false);
    EXPECT_EQ(third.tab_order(), 0);
    EXPECT_EQ(first.tab_order(), 1);
    first.set_focus();
    EXPECT_EQ(tab(), "second");
    EXPECT_EQ(tab(), "third");
    EXPECT_EQ(tab(), "first");
}

TEST_F(Focus, TabDoesNothingWithoutTabStops) {
    for (ProbeWindow* w : {&first, &second, &third, &inner})
        w->set_tab_stop(false);
    // With nowhere to go the focus stays where it is, and no window is told of a change.
    EXPECT_EQ(tab(), "top");
    EXPECT_EQ(tab(Modifier::Shift), "top");
    EXPECT_THAT(focus_log(), IsEmpty());
}

TEST_F(Focus, ActivationGivesTheFocusBackToTheWindowThatHadIt) {
    std::vector<Window*> arrivals;
    top.on_focus_arrived = [&](Window& w) { arrivals.push_back(&w); };
    inner.set_focus();
    // Drops the entries from setting the focus, so that only the deactivation and the return are
    // compared below.
    focus_log();
    display().deactivate_from_outside(top.id());
    system().process_pending();
    EXPECT_FALSE(inner.has_focus());
    // Having the focus and being the remembered child are separate: an inactive top-level window
    // has no focused window, but still knows which one to restore.
    EXPECT_EQ(top.focused_child(), &inner) << "remembered while inactive";
    display().activate_from_outside(top.id());
    system().process_pending();
    EXPECT_TRUE(inner.has_focus());
    EXPECT_THAT(focus_log(), ElementsAre("inner focusout", "inner focusin"));
    // The callback fires both when the focus is set directly and when activation brings it back.
    EXPECT_THAT(arrivals, ElementsAre(&inner, &inner));
}

TEST_F(Focus, FocusIsTakenFromAWindowThatIsHiddenOrDestroyed) {
    inner.set_focus();
    // The focused window itself isn't hidden, only its parent; that is enough to move the focus to
    // the top-level window.
    group.set_visible(false);
    EXPECT_EQ(holder(), "top");
    auto doomed = std::make_unique<ProbeWindow>(m_log, "doomed", red, top, Rect{0, 60, 5, 5});
    doomed->set_focus();
    // Clears the focus change to the doomed window, so that anything logged from here on would
    // come from its destruction.
    focus_log();
    doomed.reset();
    EXPECT_EQ(holder(), "top");
    EXPECT_THAT(focus_log(), IsEmpty()) << "a window being destroyed is told nothing";
}

} // namespace
} // namespace ui::test

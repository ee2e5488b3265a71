// A form on a display in memory: what it paints and in which order, where input and focus
// go, when scroll bars show, how it adapts to the screen's density, how errors in handlers
// reach the error box, and how closing it ends the application.

#include "controls_test.h"
#include "platform/gdi/system_colours.h"
#include "support/bounds.h"

#include <array>
#include <stdexcept>

namespace vcl::test {
namespace {

using Log = std::vector<std::string>;

using test_support::bounds_of;

class FormPainting : public ShellTest {
protected:
    // A blue probe over the red one's lower right.
    const std::string two_probes =
        replaced(test_description, "  object Box: TBox", R"(  object Second: TProbe
    Left = 100
    Top = 300
    Width = 192
    Height = 192
    Color = clBlue
  end
  object Box: TBox)");
};

TEST_F(FormPainting, FillsWithItsColourThenPaintsGraphicControlsInOrderEachInItsRect) {
    start(two_probes);
    show_form();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        ui::Point at;
        COLORREF colour;
    };
    const Case cases[] = {
        {{7, 183}, face},
        {{8, 184}, RGB(255, 0, 0)},
        {{199, 299}, RGB(255, 0, 0)},
        {{200, 200}, face},
        {{100, 300}, RGB(0, 0, 255)}, // the later one above
        {{291, 491}, RGB(0, 0, 255)},
        {{292, 491}, face},
        {{150, 500}, face},
        {{20, 20}, GetSysColor(COLOR_WINDOW)}, // the box paints itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(display().pixel(window_id(), c.at), c.colour) << c.at.x << "," << c.at.y;
}

TEST_F(FormPainting, InvalidateAsksForOneRepaintLater) {
    start(test_description);
    TTestForm& form = show_form();
    const int before = form.First->paints;
    form.First->Invalidate();
    form.First->Invalidate();
    EXPECT_EQ(form.First->paints, before);
    system().process_pending();
    EXPECT_EQ(form.First->paints, before + 1);
}

// A paint that fails shows its error once; the other controls paint all the same, and the
// failed one is tried once more, so a passing shortage leaves nothing wrong on the screen.
TEST_F(FormPainting, AControlThatFailsToPaintIsTriedOnceMore) {
    struct Case {
        int failing_paints;
        std::size_t boxes;
        COLORREF shown;
    };
    const Case cases[] = {
        {1, 1, RGB(255, 0, 0)},
        {9, 2, GetSysColor(COLOR_BTNFACE)}, // still failing: it waits for the next change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing_paints);
        start(two_probes);
        TTestForm& form = show_form();
        form.First->failing_paints = c.failing_paints;
        form.First->Invalidate();
        auto* second = dynamic_cast<TProbe*>(form.FindComponent("Second"));
        second->Invalidate();
        const int before = form.First->paints;
        // A box opened by a paint ends that round; the next round's paint is the retry.
        for (int round = 0; round < 3; ++round)
            system().process_pending();
        EXPECT_EQ(form.First->paints, before + 2);
        EXPECT_EQ(display().message_boxes().size(), c.boxes);
        EXPECT_EQ(display().pixel(window_id(), {8, 184}), c.shown);
        EXPECT_EQ(display().pixel(window_id(), {291, 491}), RGB(0, 0, 255));
        stop();
    }
}

class FormInput : public ShellTest {};

TEST_F(FormInput, MouseReachesAWindowedControlInItsOwnCoordinates) {
    start(test_description);
    TTestForm& form = show_form();
    display().click(window_id(), {20, 15});
    display().double_click(window_id(), {30, 25});
    system().process_pending();
    EXPECT_EQ(form.Box->log,
              (Log{"down left held 12,7", "up left 12,7", "down left held 22,17", "up left 22,17",
                   "double", "down left held double 22,17", "up left 22,17"}));
    // Each release called the handler the description bound.
    EXPECT_EQ(form.clicks, (std::vector<TObject*>(3, form.Box)));
}

TEST_F(FormInput, KeysGoToTheFocusedControlAndOnUpWhenItLeavesThem) {
    start(test_description);
    TTestForm& form = show_form();
    form.Box->SetFocus();
    display().type_key(ui::Key::Down);
    display().type_key(ui::Key::Right);
    system().process_pending();
    EXPECT_TRUE(form.Box->Focused());
    EXPECT_EQ(form.Box->log, (Log{"enter", "key 40", "key 39"}));
}

// At start the form gives the focus to its first tab stop; with none it keeps it, and Tab
// has nowhere to go.
TEST_F(FormInput, ActivationFocusesTheFirstTabStopOrKeepsTheFocus) {
    for (bool tab_stop : {false, true}) {
        SCOPED_TRACE(tab_stop ? "a tab stop" : "no tab stop");
        start(replaced(test_description, "TabOrder = 0",
                       tab_stop ? "TabOrder = 0\n    TabStop = True" : "TabOrder = 0"));
        TTestForm& form = show_form();
        display().type_key(ui::Key::Tab);
        system().process_pending();
        EXPECT_EQ(form.Box->Focused(), tab_stop);
        EXPECT_EQ(form.top_level()->focused_child(), tab_stop ? form.Box->window() : nullptr);
        EXPECT_EQ(form.Box->log, tab_stop ? Log{"enter"} : Log{});
        stop();
    }
}

// The controls reach 601 across and 576 down. A bar takes 17 pixels from the other
// direction, where the controls then no longer fit either.
TEST_F(FormInput, ScrollBarsShowWhenTheClientAreaIsSmallerThanTheControls) {
    struct Case {
        ui::Size client;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {{612, 587}, false, false}, {{601, 576}, false, false}, {{600, 576}, true, true},
        {{601, 575}, true, true},   {{700, 575}, false, true},
    };
    start(replaced(test_description, "Top = 184", "Top = 384"));
    TTestForm& form = show_form();
    for (const Case& c : cases) {
        display().resize_client(window_id(), c.client);
        system().process_pending();
        const auto& bars = form.top_level()->scroll_bars();
        EXPECT_EQ(bars.is_shown(ui::Orientation::Horizontal), c.horizontal) << c.client.width;
        EXPECT_EQ(bars.is_shown(ui::Orientation::Vertical), c.vertical) << c.client.height;
    }
}

class FormDensity : public ShellTest {
protected:
    TTestForm* form = nullptr;
};

// Where "0" in the form's font is 28 pixels high instead of 23, every edge grows by 28 / 23;
// the window's own place and size never change.
TEST_F(FormDensity, ControlsFollowTheHeightOfTextAtTheScreensDensity) {
    struct Case {
        int dpi;
        bool scaled;
        int font_height, text_height;
        std::array<int, 4> first, box, inner;
    };
    const Case cases[] = {
        {96, true, -19, 23, {8, 184, 192, 192}, {8, 8, 593, 169}, {1, 2, 3, 4}},
        {120, true, -24, 28, {10, 224, 233, 234}, {10, 10, 722, 205}, {1, 2, 4, 5}},
        {120, false, -19, 23, {8, 184, 192, 192}, {8, 8, 593, 169}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + (c.scaled ? " dpi" : " dpi, not scaled"));
        start(replaced(test_description, "TextHeight = 23",
                       c.scaled ? "TextHeight = 23" : "TextHeight = 23\n  Scaled = False"));
        display().set_dpi(c.dpi);
        Application->CreateForm(form);
        EXPECT_EQ(form->Font().Height(), c.font_height);
        EXPECT_EQ(form->TextHeight(), c.text_height);
        EXPECT_EQ(bounds_of(*form->First), c.first);
        EXPECT_EQ(bounds_of(*form->Box), c.box);
        EXPECT_EQ(bounds_of(*dynamic_cast<TControl*>(form->FindComponent("Inner"))), c.inner);
        EXPECT_EQ(form->top_level()->outer_rect(), (ui::Rect{202, 96, 620, 614}));
        stop();
    }
}

class FormLifetime : public ShellTest {
protected:
    TTestForm* form = nullptr;
};

TEST_F(FormLifetime, ErrorsInHandlersShowOneBoxEachAndTheLoopGoesOn) {
    start(test_description);
    show_form().Box->fail_with = "Boum";
    display().click(window_id(), {20, 15});
    system().process_pending();
    system().post([] { throw std::runtime_error("panne"); });
    bool went_on = false;
    system().post([&] { went_on = true; });
    system().process_pending();
    EXPECT_TRUE(went_on);
    const auto& boxes = display().message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Boum");
    EXPECT_EQ(boxes[1].text, "panne");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Shell-test");
        EXPECT_EQ(box.icon, ui::MessageBoxIcon::Stop);
    }
}

TEST_F(FormLifetime, ClosingTheMainFormEndsRunWithExitCodeZero) {
    start(test_description);
    Application->CreateForm(form);
    display().set_idle_handler([&] {
        display().set_idle_handler({});
        display().request_close(form->top_level()->id());
    });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(display().title(form->top_level()->id()), "Essai");
}

TEST_F(FormLifetime, AFormThatCannotBeBuiltIsDestroyedAndItsReferenceReset) {
    start(replaced(test_description, "object Box: TBox", "object Box: TNothing"));
    EXPECT_THROW(Application->CreateForm(form), EReadError);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

} // namespace
} // namespace vcl::test

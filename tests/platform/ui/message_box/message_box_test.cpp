// Message boxes: one call shows the box and returns once it is answered; the display learns
// its caption, text and icon; Enter, Space, Escape, a click on OK and the close box answer
// it; meanwhile the other windows paint but take no input.

#include "platform/gdi/system_colours.h"
#include "platform/ui/message_box/message_box.h"
#include "platform/ui/message_box/stop_icon.h"
#include "ui_test.h"

namespace ui::test {
namespace {

using ::testing::ElementsAre;
using Answer = HeadlessBackend::Answer;

// The owner is a normal top-level window with a log, so tests can see what reaches it while a box
// is open.
class MessageBoxes : public UiTest {
protected:
    MessageBoxes() {
        owner.show();
        system().process_pending();
        take_log();
    }

    // Shows a box from inside a click on the owner, as an error report does, and returns
    // what the call returned.
    MessageBox::Result show_from_click(std::string text,
                                       MessageBoxIcon icon = MessageBoxIcon::Stop) {
        // Stays empty until the box has been answered, and then keeps a later press on the owner
        // from opening another box.
        std::optional<MessageBox::Result> result;
        // The text is copied into the handler; the result and the icon are reached by reference,
        // so the handler must not outlive this call.
        owner.on_event = [&, text](Event& event) {
            if (event.type() == Event::Type::MouseDown && !result)
                result = MessageBox::show(&owner, "Caption", text, icon);
        };
        display().click(owner.id(), {5, 5});
        // The press runs the handler, which waits inside show until the box is answered. This call
        // therefore returns only after the box is closed.
        system().process_pending();
        owner.on_event = nullptr;
        EXPECT_TRUE(result.has_value());
        // A missing result has already failed the expectation above; the fallback merely avoids an
        // exception on top of it.
        return result.value_or(MessageBox::Result::None);
    }

    ProbeTop owner{m_log, "owner", grey, standard_frame.outer_of({300, 200, 400, 300}), "owner"};
};

TEST_F(MessageBoxes, TheDisplayLearnsWhatTheBoxSaysAndTheBoxComesBackWithOk) {
    // No answer is queued, so the box is closed by the display's default one.
    EXPECT_EQ(show_from_click("Something went wrong."), MessageBox::Result::Ok);
    ASSERT_EQ(display().message_boxes().size(), 1u);
    const MessageBoxRecord& box = display().message_boxes()[0];
    EXPECT_EQ(box.caption, "Caption");
    EXPECT_EQ(box.text, "Something went wrong.");
    EXPECT_EQ(box.icon, MessageBoxIcon::Stop);
    // The record outlives the box: its contents can be read after the call has returned, although
    // the window is no longer shown.
    EXPECT_FALSE(display().is_shown(box.window)) << "gone once answered";
    EXPECT_EQ(system().top_levels().size(), 1u);
}

TEST_F(MessageBoxes, EachWayOfAnsweringClosesTheBox) {
    // Escape and the close box count as Ok too, as a box with a single button has no other answer
    // to give.
    for (Answer answer :
         {Answer::ClickOk, Answer::Enter, Answer::Space, Answer::Escape, Answer::Close}) {
        display().queue_answer(answer);
        EXPECT_EQ(show_from_click("Answer me."), MessageBox::Result::Ok) << int(answer);
    }
    EXPECT_EQ(display().message_boxes().size(), 5u);
}

TEST_F(MessageBoxes, OtherWindowsPaintButTakeNoInputWhileTheBoxIsOpen) {
    // With a scripted answer the display leaves the box open, and the test closes it from the idle
    // handler.
    display().queue_answer(Answer::Script);
    bool checked = false;
    // Works in two steps. The first idle moment queues input and puts a second handler in place;
    // that one runs once the loop has dealt with the input, so what is absent from the log then
    // was really withheld.
    display().set_idle_handler([&] {
        // The box is open and the loop idle: input for the owner, and a change it must show.
        take_log();
        display().click(owner.id(), {50, 50});
        display().request_close(owner.id());
        // The change is made by a posted message, which shows that posts also run while the box is
        // open.
        system().post([&] { owner.invalidate({0, 0, 10, 10}); });
        display().set_idle_handler([&] {
            const Log log = take_log();
            EXPECT_THAT(log, ::testing::Contains("owner paint 0,0 10x10"));
            EXPECT_THAT(log,
                        ::testing::Not(::testing::Contains(::testing::HasSubstr("owner down"))));
            EXPECT_THAT(log, ::testing::Not(::testing::Contains("owner close")));
            EXPECT_TRUE(display().is_shown(display().message_boxes()[0].window));
            checked = true;
            display().set_idle_handler(nullptr);
            display().type_key(Key::Space); // to the box, which is active: OK's keyboard click
        });
    });
    EXPECT_EQ(show_from_click("Modal."), MessageBox::Result::Ok);
    // The expectations sit in a handler; without this the test would pass even if the handler had
    // never run.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(display().is_shown(display().message_boxes()[0].window));
}

TEST_F(MessageBoxes, TheNestedLoopRunsTheAfterMessageHooks) {
    int hooks_while_open = 0;
    bool open = false;
    // Adds 1 for each hook run while the flag is set, that is, while show has not yet returned.
    // Runs before and after the box add 0.
    system().add_after_message_hook([&] { hooks_while_open += open; });
    owner.on_event = [&](Event& event) {
        if (event.type() != Event::Type::MouseDown)
            return;
        open = true;
        MessageBox::show(&owner, "Caption", "Text");
        open = false;
    };
    display().click(owner.id(), {5, 5});
    system().process_pending();
    EXPECT_GE(hooks_while_open, 3); // at least its activation, the press and the release on OK
}

TEST_F(MessageBoxes, TheBoxIsCentredOverItsOwnerWithTheCaptionAsTitleAndOkFocused) {
    display().queue_answer(Answer::Script);
    display().set_idle_handler([&] {
        const BackendWindowId id = display().message_boxes()[0].window;
        TopLevelWindow* box = system().window_for(id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(display().title(id), "Caption");
        EXPECT_EQ(display().kind(id), WindowKind::Dialog);
        // One pixel either way is allowed, because halving an odd difference in size has to round.
        EXPECT_NEAR(box->outer_rect().center().x, owner.outer_rect().center().x, 1);
        EXPECT_NEAR(box->outer_rect().center().y, owner.outer_rect().center().y, 1);
        EXPECT_TRUE(box->focused_child() && box->focused_child()->has_focus());
        EXPECT_EQ(display().active_window(), id);
        // Icon: the red disc with the white cross through its centre.
        const Point centre = Rect{12, 12, 32, 32}.center();
        // The icon covers 32 pixels from (12, 12), so its centre is (28, 28), where the arms of
        // the cross meet. Twelve pixels higher, at (28, 16), is still inside the disc but clear of
        // the cross.
        EXPECT_EQ(display().pixel(id, centre), RGB(255, 255, 255));
        EXPECT_EQ(display().pixel(id, centre + Point{0, -12}), stop_icon_red);
        display().set_idle_handler(nullptr);
        display().type_key(Key::Escape);
    });
    show_from_click("Centred.");
    EXPECT_EQ(display().active_window(), owner.id()) << "the owner has the keyboard again";
}

TEST_F(MessageBoxes, TheBoxFitsItsTextWrappingLongLines) {
    // A default answer serves every box that follows, where a queued one would serve a single box.
    display().set_default_answer(Answer::Enter);
    show_from_click("Short.");
    // The 300 letters in a row offer no space to break at, so wrapping between words alone could
    // not keep the box narrow.
    show_from_click(std::string(60, 'x') + " " + std::string(300, 'y') + " end of a long text");
    show_from_click("Short.\nTwo lines.");
    // The button's rectangle serves as a gauge for the box: its y grows with the height of the
    // text and its x with the width of the box.
    const auto client_of = [&](std::size_t i) {
        return display().message_boxes()[i].button; // the button sits at the bottom centre
    };
    const Rect short_button = client_of(0);
    const Rect long_button = client_of(1);
    const Rect two_lines_button = client_of(2);
    EXPECT_GT(long_button.y, short_button.y + 30) << "wrapped onto several lines";
    EXPECT_GT(long_button.x, short_button.x) << "wider, up to the wrapping width";
    // For a centred button 75 wide, x below 300 means a client width below 2 * 300 + 75 = 675.
    EXPECT_LT(long_button.x, 300) << "but no wider than that";
    EXPECT_GE(two_lines_button.y, short_button.y) << "two short lines still beside the icon";
}

TEST_F(MessageBoxes, TheBoxGrowsWithTheScreensDensity) {
    display().set_default_answer(Answer::Enter);
    show_from_click("Dense.");
    // The density changes between the two boxes, so the records allow the same text to be compared
    // at both.
    display().set_dpi(144);
    show_from_click("Dense.");
    // The classic 75 by 23 button at 96 dots per inch, half as large again at 144.
    EXPECT_EQ(display().message_boxes()[0].button.size(), (Size{75, 23}));
    // 75 * 1.5 = 112.5 and 23 * 1.5 = 34.5, so halves round up to 113 and 35.
    EXPECT_EQ(display().message_boxes()[1].button.size(), (Size{113, 35}));
    // The position must grow by the same half; two pixels are allowed for the rounding of the
    // parts that add up to it.
    EXPECT_GT(display().message_boxes()[1].button.y,
              display().message_boxes()[0].button.y * 3 / 2 - 2);
}

// Measured on the open box: the stop icon's disc, the OK button and the default button's
// dark outline grow with the density like everything else, from their 96-dpi sizes.
TEST_F(MessageBoxes, TheIconButtonAndLinesScaleWithTheDensity) {
    // Sizes are the 96-dpi ones times dpi / 96, rounded. At 120 the button is 93.75 by 28.75,
    // hence 94 by 29; the outline is 1.25 there and stays 1, and at 144 it is 1.5 and becomes 2.
    const struct {
        int dpi;
        int icon;
        Size button;
        int outline;
    } densities[] = {
        {96, 32, {75, 23}, 1},
        {120, 40, {94, 29}, 1},
        {144, 48, {113, 35}, 2},
        {192, 64, {150, 46}, 2},
    };
    for (const auto& d : densities) {
        SCOPED_TRACE(std::to_string(d.dpi) + " dpi");
        // Set before the box is shown, so that it is laid out at this density from the start.
        display().set_dpi(d.dpi);
        display().queue_answer(Answer::Script);
        display().set_idle_handler([&] {
            display().set_idle_handler(nullptr);
            // Records pile up over the rows, so the box now open is the last one.
            const MessageBoxRecord& box = display().message_boxes().back();
            EXPECT_EQ(box.button.size(), d.button);
            const auto at = [&](Point p) { return display().pixel(box.window, p); };
            // The disc's widest row, through its middle.
            int left = 0;
            int width = 0;
            // The margin plus half the icon: 12 + 16 = 28 at 96 dpi, 18 + 24 = 42 at 144.
            const int middle = scaled(12, d.dpi) + d.icon / 2;
            // Walks right past the face colour, notes where the first other pixel is, and counts
            // until the face colour returns. The white cross is not the face colour, so it doesn't
            // end the count; the button's right edge merely bounds the search.
            for (int x = 0; x < box.button.x + box.button.width; ++x) {
                if (at({x, middle}) == GetSysColor(COLOR_BTNFACE))
                    continue;
                left = width == 0 ? x : left;
                ++width;
                // Looks one pixel ahead and stops at the end of the disc, so the text further
                // right is never counted.
                if (at({x + 1, middle}) == GetSysColor(COLOR_BTNFACE))
                    break;
            }
            EXPECT_EQ(left, scaled(12, d.dpi)) << "the margin";
            EXPECT_EQ(width, d.icon);
            int outline = 0;
            // Counts inwards from the button's left edge at half height, where the outline is a
            // plain vertical line, until another colour follows.
            while (at(box.button.origin() + Point{outline, box.button.height / 2}) ==
                   GetSysColor(COLOR_WINDOWFRAME))
                ++outline;
            EXPECT_EQ(outline, d.outline);
            display().type_key(Key::Enter);
        });
        // Called straight from the test with no loop running around it, so show has to run its own
        // until Enter arrives.
        EXPECT_EQ(MessageBox::show(nullptr, "Dense", "Scaled.", MessageBoxIcon::Stop),
                  MessageBox::Result::Ok);
    }
}

TEST_F(MessageBoxes, ABoxWithoutOwnerIsCentredOnTheScreen) {
    display().queue_answer(Answer::Script);
    display().set_idle_handler([&] {
        TopLevelWindow* box = system().window_for(display().message_boxes()[0].window);
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->outer_rect().center().x, display().screen_rect().center().x, 1);
        EXPECT_NEAR(box->outer_rect().center().y, display().screen_rect().center().y, 1);
        display().set_idle_handler(nullptr);
        display().type_key(Key::Enter);
    });
    // With no owner the screen takes its place as the area to centre on, so a box can be shown
    // before any window is open.
    EXPECT_EQ(MessageBox::show(nullptr, "Start-up", "No window yet."), MessageBox::Result::Ok);
}

TEST_F(MessageBoxes, AQuitRequestEndsTheBoxWithoutAnAnswer) {
    display().queue_answer(Answer::Script);
    display().set_idle_handler([&] {
        display().set_idle_handler(nullptr);
        system().post_quit(0);
        // The handler runs when the loop is about to sleep; waking it makes it turn again and find
        // the quit request.
        display().wake();
    });
    // None is also the helper's fallback, but that case fails its own check for a result, so this
    // None really comes from show.
    EXPECT_EQ(show_from_click("Interrupted."), MessageBox::Result::None);
}

} // namespace
} // namespace ui::test

// The step selector under the user's hands. Each choice of an unmarked item runs one step of
// the demonstration, and a step run twice or out of turn shows the wrong pictures, so every
// way of touching the selector must run exactly the steps it should, each once, with the
// selection already in place when the handler looks at it.

#include "platform/ui/top_level_window.h"
#include "platform/vcl/graphics/exceptions.h"
#include "support/program_window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace demo::test {
namespace {

using test_support::ProgramWindow;
using ui::Key;
using ui::Modifier;
using vcl::TGroupButton;

// Where an input lands: on an item's band, or on a part of the group outside every band.
enum class Spot { Item, FrameLine, Caption, LeftMargin, RightFrame, BelowBands, AboveBands, Form };

// The item number counts for Spot::Item alone; the other spots are worked out from the group and
// from fixed bands.
struct Where {
    Spot spot = Spot::Item;
    int item = 0;
};

// One user action. Mouse kinds use where, Key uses key and modifiers, and Deactivate and Activate
// use neither, so the defaults let each helper below fill in just what its kind needs.
struct Input {
    enum class Kind { Click, RightClick, DoubleClick, Press, Release, Key, Deactivate, Activate };
    Kind kind;
    Where where = {};
    Key key = Key::Unknown;
    ui::Modifiers modifiers = {};
};

Where item(int k) {
    return {Spot::Item, k};
}
Input click(Where w) {
    return {Input::Kind::Click, w};
}
Input click(int k) {
    return click(item(k));
}
Input right_click(int k) {
    return {Input::Kind::RightClick, item(k)};
}
Input double_click(int k) {
    return {Input::Kind::DoubleClick, item(k)};
}
// A press without its release moves the focus to the item but does not mark it. Followed by a
// release elsewhere, it is how the sequences get the focus and the mark onto different items.
Input press(int k) {
    return {Input::Kind::Press, item(k)};
}
// Takes a Where and not an item number, since the release may land on another item or off the
// group altogether.
Input release(Where w) {
    return {Input::Kind::Release, w};
}
Input key(Key k, ui::Modifiers m = {}) {
    return {Input::Kind::Key, {}, k, m};
}
const Input deactivate{Input::Kind::Deactivate};
const Input activate{Input::Kind::Activate};
const Where on_form{Spot::Form};

// What the handler saw of the group when it ran.
struct Call {
    int item_index;
    std::string marks; // one character an item: x marked, - not
    // Lets whole vectors of calls be compared, so a missing, extra or misordered call fails the
    // test.
    bool operator==(const Call&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print a call in a failure,
// for example {2, --x-}.
void PrintTo(const Call& call, std::ostream* out) {
    *out << "{" << call.item_index << ", " << call.marks << "}";
}

// Asks each button for its own state instead of deriving it from ItemIndex(), so a disagreement
// between the two shows up. With item 2 of four marked the result is "--x-".
std::string marks_of(const TRadioGroup& group) {
    std::string marks;
    for (const TGroupButton* button : group.Buttons())
        marks += button->Checked() ? 'x' : '-';
    return marks;
}

int focused_item(const TRadioGroup& group) {
    for (std::size_t k = 0; k < group.Buttons().size(); ++k) {
        if (group.Buttons()[k]->Focused())
            return int(k);
    }
    return -1;
}

// A raising handler records its call first, so the expected calls are written the same way for
// both kinds.
enum class Handler { Records, Raises };

// The group once the inputs are handled.
struct After {
    int item_index;
    std::string marks;
    int focus; // the focused item; -1 when the window itself holds the focus
};

// Inputs are sent in order to a new window; calls lists what the handler must have seen, in order,
// and after describes the group at the end. An empty calls means that no step may run.
struct Sequence {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Call> calls;
    After after;
    Handler handler = Handler::Records;
};

// Stands before the table, which copies it: objects in one file are initialised in the order of
// their definitions.
const After as_at_start{-1, "----", -1};

// Focus and mark are followed separately. In the sequence where the arrows start from the focused
// item, the click marks item 0, and the press on 2 released on the form moves the focus alone, so
// Down goes from 2 to 3 and not from 0 to 1. Arrows wrap round: Down from item 3 chooses 0, Up
// from 0 chooses 3. Tab, by contrast, goes back to the marked item and runs nothing.
const std::vector<Sequence> sequences = {
    {"at start no key reaches an item",
     {key(Key::Tab), key(Key::Tab, Modifier::Shift), key(Key::Down), key(Key::Up), key(Key::Left),
      key(Key::Right), key(Key::Space), key(Key::Enter), key(ui::digit_key(2)),
      key(ui::letter_key('C'))},
     {},
     as_at_start},
    {"clicks off the bands choose nothing",
     {click({Spot::FrameLine}), click({Spot::Caption}), click({Spot::LeftMargin}),
      click({Spot::RightFrame}), click({Spot::BelowBands}), click({Spot::AboveBands}),
      click(on_form), right_click(1)},
     {},
     as_at_start},
    {"a first click on item 2 runs step index 2", {click(2)}, {{2, "--x-"}}, {2, "--x-", 2}},
    {"the marked item clicked again runs nothing",
     {click(2), click(2)},
     {{2, "--x-"}},
     {2, "--x-", 2}},
    {"the marked item double-clicked runs nothing",
     {click(2), double_click(2)},
     {{2, "--x-"}},
     {2, "--x-", 2}},
    {"an unmarked item double-clicked runs once",
     {click(0), double_click(3)},
     {{0, "x---"}, {3, "---x"}},
     {3, "---x", 3}},
    {"a choice elsewhere leaves the selection alone",
     {click(1), click({Spot::FrameLine}), click({Spot::Caption}), click({Spot::BelowBands}),
      click(on_form), key(ui::digit_key(3)), key(Key::Enter)},
     {{1, "-x--"}},
     {1, "-x--", 1}},
    {"a press released off the group runs nothing, the item keeps the focus",
     {click(0), press(2), release(on_form)},
     {{0, "x---"}},
     {0, "x---", 2}},
    {"a press released on another item runs nothing",
     {click(0), press(2), release(item(3))},
     {{0, "x---"}},
     {0, "x---", 2}},
    {"the focus coming back to an unmarked item chooses it",
     {click(0), press(2), release(on_form), deactivate, activate},
     {{0, "x---"}, {2, "--x-"}},
     {2, "--x-", 2}},
    {"Tab and Shift+Tab go to the marked item",
     {click(1), press(3), release(on_form), key(Key::Tab), press(0), release(on_form),
      key(Key::Tab, Modifier::Shift)},
     {{1, "-x--"}},
     {1, "-x--", 1}},
    {"space released on the focused item chooses it",
     {click(1), press(3), release(on_form), key(Key::Space)},
     {{1, "-x--"}, {3, "---x"}},
     {3, "---x", 3}},
    {"Down from the last item chooses the first",
     {click(3), key(Key::Down)},
     {{3, "---x"}, {0, "x---"}},
     {0, "x---", 0}},
    {"Right from the last item chooses the first",
     {click(3), key(Key::Right)},
     {{3, "---x"}, {0, "x---"}},
     {0, "x---", 0}},
    {"Up from the first item chooses the last",
     {click(0), key(Key::Up)},
     {{0, "x---"}, {3, "---x"}},
     {3, "---x", 3}},
    {"Left from the first item chooses the last",
     {click(0), key(Key::Left)},
     {{0, "x---"}, {3, "---x"}},
     {3, "---x", 3}},
    {"each arrow press runs one step",
     {click(1), key(Key::Down), key(Key::Down), key(Key::Up)},
     {{1, "-x--"}, {2, "--x-"}, {3, "---x"}, {2, "--x-"}},
     {2, "--x-", 2}},
    {"the arrows start from the focused item, not the marked one",
     {click(0), press(2), release(on_form), key(Key::Down)},
     {{0, "x---"}, {3, "---x"}},
     {3, "---x", 3}},
    {"a raising handler leaves its item marked, and a click on it runs nothing",
     {click(1), click(1)},
     {{1, "-x--"}},
     {1, "-x--", 1},
     Handler::Raises},
    {"a handler raising in a move of the focus leaves the focus moved",
     {click(1), key(Key::Down)},
     {{1, "-x--"}, {2, "--x-"}},
     {2, "--x-", 2},
     Handler::Raises},
};

// Points are derived from the current layout, not written as window coordinates. At 96 dpi the
// group is 593 by 169 at (8, 8), and its bands span 8 to 591 across and 24 to 164 down, which the
// numbers below assume.
ui::Point point_of(const ProgramWindow& window, Where where) {
    const TRadioGroup& group = window.group();
    const auto band = [&](int k) { return group.Buttons()[std::size_t(k)]->BoundsRect(); };
    const int middle = group.Width() / 2;
    switch (where.spot) {
    case Spot::Item:
        return window.item_centre(where.item);
    case Spot::FrameLine:
        return window.in_group(0, group.Height() / 2);
    case Spot::Caption:
        // Row 8 lies above the first band, which starts at 24.
        return window.in_group(40, 8);
    case Spot::LeftMargin:
        return window.in_group(band(1).left - 3, (band(1).top + band(1).bottom) / 2);
    case Spot::RightFrame:
        // A band's right edge is exclusive, so this is the first column outside it, 591, still
        // within the group's width of 593.
        return window.in_group(band(1).right, (band(1).top + band(1).bottom) / 2);
    case Spot::BelowBands:
        // One row past the last band: 164 + 1 = 165, inside the group's height of 169.
        return window.in_group(middle, band(3).bottom + 1);
    case Spot::AboveBands:
        return window.in_group(middle, band(0).top - 1);
    case Spot::Form:
        // Three rows under the group, at 8 + 169 + 3 = 180 in the window. That is the gap before
        // the pictures, which start at 184, so a larger offset could hit one of them.
        return window.in_group(middle, group.Height() + 3);
    }
    return {};
}

// Hands one input to the display; the caller settles the window afterwards. The point is worked
// out for keys and activation too, where the default item 0 gives a valid point that goes unused.
void send(ProgramWindow& window, const Input& input) {
    ui::HeadlessBackend& display = window.display();
    const ui::Point at = point_of(window, input.where);
    switch (input.kind) {
    case Input::Kind::Click:
        return display.click(window.id(), at);
    case Input::Kind::RightClick:
        return display.click(window.id(), at, ui::MouseButton::Right);
    case Input::Kind::DoubleClick:
        return display.double_click(window.id(), at);
    case Input::Kind::Press:
        return display.press(window.id(), at);
    case Input::Kind::Release:
        // The pointer travels with the button still down before letting go, as a real drag does,
        // so the release arrives at the new place and not where the press was.
        display.move(window.id(), at);
        return display.release(window.id(), at);
    case Input::Kind::Key:
        return display.type_key(input.key, input.modifiers);
    case Input::Kind::Deactivate:
        return display.deactivate_from_outside(window.id());
    case Input::Kind::Activate:
        return display.activate_from_outside(window.id());
    }
}

constexpr const char* failure_text = "Le masque n'a pas pu être créé";

// Each sequence gets its own window, so no mark, focus or message box carries over from the one
// before.
TEST(Selector, InputSequencesRunTheirStepsOnce) {
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        ProgramWindow window;
        TRadioGroup& group = window.group();
        std::vector<Call> calls;
        group.OnClick = [&](vcl::TObject* Sender) {
            EXPECT_EQ(Sender, &group);
            // Read while the handler runs, not afterwards: this is what proves that the index and
            // the marks were already in place. It comes before the throw so that a raising call is
            // counted too.
            calls.push_back({group.ItemIndex(), marks_of(group)});
            if (sequence.handler == Handler::Raises)
                throw vcl::Exception(failure_text);
        };
        for (const Input& input : sequence.inputs) {
            send(window, input);
            // Settling after each input lets its focus change, click and painting finish before
            // the next one, as they would between a user's actions.
            window.settle();
        }
        EXPECT_EQ(calls, sequence.calls);
        EXPECT_EQ(group.ItemIndex(), sequence.after.item_index);
        EXPECT_EQ(marks_of(group), sequence.after.marks);
        // Checked apart from the marks because the two may differ: after a press released off the
        // group, item 0 can be marked while item 2 has the focus.
        EXPECT_EQ(focused_item(group), sequence.after.focus);
        // Only the marked item is a tab stop.
        for (std::size_t k = 0; k < group.Buttons().size(); ++k)
            EXPECT_EQ(group.Buttons()[k]->TabStop(), sequence.after.marks[k] == 'x')
                << "item " << k;

        const auto& boxes = window.display().message_boxes();
        // One box for each call that raised: a click on item 1 and then Down makes two calls,
        // hence two boxes. A recording handler must leave none.
        const std::size_t raised = sequence.handler == Handler::Raises ? calls.size() : 0;
        ASSERT_EQ(boxes.size(), raised);
        for (const ui::MessageBoxRecord& box : boxes) {
            EXPECT_EQ(box.text, failure_text);
            // Matches the file name at the end of the path ProgramWindow gives the application, in
            // lower case, unlike the title seen in a full program run.
            EXPECT_EQ(box.caption, "transparent-bitmap");
            EXPECT_EQ(box.icon, ui::MessageBoxIcon::Stop);
        }
    }
}

} // namespace
} // namespace demo::test

// The press-and-release rule both kinds of button follow: each row is a sequence of inputs,
// with whether the button is drawn pushed after each and which inputs clicked it.

#include "platform/ui/button_press.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

// Over and Out say whether the pointer is on the button when the mouse lets go; the space key has
// no such distinction.
enum class Input { Down, MoveOut, MoveIn, UpOver, UpOut, SpaceDown, SpaceUp, FocusLost };

// One row of the table. Both strings hold one character per input, so they must be as long as the
// list of inputs.
struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::string pushed;  // after each input: 1 pushed, 0 not
    std::string clicked; // after each input: 1 the input clicked
};

// Passes one input on and returns whether it clicked. Only the two kinds of release can click, so
// the other inputs return false whatever the state.
bool give(ButtonPress& press, Input input) {
    switch (input) {
    case Input::Down:
        press.mouse_down();
        return false;
    case Input::MoveOut:
        press.mouse_move(false);
        return false;
    case Input::MoveIn:
        press.mouse_move(true);
        return false;
    case Input::UpOver:
        return press.mouse_up(true);
    case Input::UpOut:
        return press.mouse_up(false);
    case Input::SpaceDown:
        press.space_down();
        return false;
    case Input::SpaceUp:
        return press.space_up();
    case Input::FocusLost:
        press.focus_lost();
        return false;
    }
    return false;
}

TEST(ButtonPress, PushesAndClicksAsTheRuleSays) {
    using enum Input;
    // Mouse and space hold the button independently. In the row where space lets go first, SpaceUp
    // clicks while the mouse still keeps the button pushed, and UpOver then clicks a second time.
    const Case cases[] = {
        {"a click", {Down, UpOver}, "10", "01"},
        {"released off it", {Down, MoveOut, UpOut}, "100", "000"},
        {"out and back in", {Down, MoveOut, MoveIn, UpOver}, "1010", "0001"},
        {"a move with nothing held", {MoveIn, UpOver}, "00", "00"},
        {"space", {SpaceDown, SpaceUp}, "10", "01"},
        {"a space release alone", {SpaceUp}, "0", "0"},
        {"space held while the mouse lets go", {Down, SpaceDown, UpOut, SpaceUp}, "1110", "0001"},
        {"the mouse held while space lets go", {SpaceDown, Down, SpaceUp, UpOver}, "1110", "0011"},
        {"the focus lost lets go of space", {SpaceDown, FocusLost, SpaceUp}, "100", "000"},
        {"the focus lost keeps the mouse", {Down, FocusLost, UpOver}, "110", "001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so nothing held in one sequence leaks into the next.
        ButtonPress press;
        int repaints = 0;
        press.on_pushed_changed = [&] { ++repaints; };
        std::string pushed;
        std::string clicked;
        bool was_pushed = false;
        int changes = 0;
        for (const Input input : c.inputs) {
            // The input has to be given before the state is read, because both strings describe
            // the button after it.
            clicked += give(press, input) ? '1' : '0';
            pushed += press.is_pushed() ? '1' : '0';
            // Counts the changes seen from outside, to compare with the callback's count. "1010"
            // starts from not pushed and has four changes, "1110" only two.
            changes += press.is_pushed() != was_pushed;
            was_pushed = press.is_pushed();
        }
        EXPECT_EQ(pushed, c.pushed);
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_EQ(repaints, changes) << "a repaint for each change of look, and only then";
    }
}

} // namespace
} // namespace ui

/*
 * Turns a seed into a list of random user actions, and writes an action out as one line of text.
 * generate_inputs() makes one Generator and calls next() for each entry; that rolls a kind by
 * weight, then draws the details the kind needs from the same random engine. Every draw therefore
 * shifts the ones after it, and adding or removing one changes the rest of the list for a given
 * seed. A smaller count with the same seed gives a prefix of the longer list.
 */
#include "soak_input.h"

#include "support/key_name.h"

#include <random>

namespace reliability {
namespace {

using ui::Key;
using ui::Modifier;

std::string spot_name(const Spot& spot) {
    // The raw 16-bit fractions are printed, not pixels, so that the line can be turned back into a
    // Spot: 32768 is half the width or height.
    const std::string fractions = std::to_string(spot.fx) + "/" + std::to_string(spot.fy);
    if (spot.kind == Spot::Kind::Item)
        return "item " + std::to_string(spot.item) + " at " + fractions;
    return "client at " + fractions;
}

class Generator {
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    Input next() {
        // The limits are cumulative out of 1000, so a kind's share is the gap to the limit before
        // it: 24% clicks, 300 - 240 = 6% double clicks, 620 - 400 = 22% arrows, and the wheel
        // takes the last 3%. Moving one limit changes the shares on both sides of it.
        const int roll = below(1000);
        if (roll < 240)
            return pointer(Input::Kind::Click);
        if (roll < 300)
            return pointer(Input::Kind::DoubleClick);
        if (roll < 320)
            return pointer(Input::Kind::RightClick);
        if (roll < 400)
            return drag();
        if (roll < 620)
            return key(arrow());
        if (roll < 680)
            return key(Key::Tab);
        if (roll < 720)
            return key(Key::Tab, Modifier::Shift);
        if (roll < 800)
            return key(Key::Space);
        if (roll < 900)
            return key(ignored_key());
        if (roll < 940)
            return of_kind(Input::Kind::Expose);
        if (roll < 970)
            return resize();
        return wheel();
    }

private:
    // Both ends of the distribution are inclusive, hence bound - 1, and bound must be at least 1.
    // The C++ standard fixes the engine's numbers but not how the distribution uses them, so
    // another standard library may give another list for the same seed.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    std::uint16_t fraction() { return std::uint16_t(below(65536)); }

    // Mostly on a band, since that is where the selector reacts; the rest anywhere, which
    // includes the frame, the caption, the panes, the scroll bars and the bands too.
    Spot spot() {
        // The braced lists below are evaluated left to right, so item, fx and fy are drawn in a
        // fixed order. As arguments of an ordinary call their order would be unspecified.
        if (below(100) < 65)
            return {Spot::Kind::Item, below(4), fraction(), fraction()};
        return {Spot::Kind::Anywhere, 0, fraction(), fraction()};
    }

    static Input of_kind(Input::Kind kind) {
        Input input;
        input.kind = kind;
        return input;
    }

    Input pointer(Input::Kind kind) {
        Input input = of_kind(kind);
        input.at = spot();
        return input;
    }

    // Released on the same band, on another, or anywhere.
    Input drag() {
        Input input = pointer(Input::Kind::Drag);
        // A press on a band has equal thirds. A press elsewhere has no band to return to, so a
        // roll of 0 joins the last branch and the release is anywhere two times in three.
        const int where = below(3);
        if (where == 0 && input.at.kind == Spot::Kind::Item)
            input.to = {Spot::Kind::Item, input.at.item, fraction(), fraction()};
        else if (where == 1)
            input.to = {Spot::Kind::Item, below(4), fraction(), fraction()};
        else
            input.to = {Spot::Kind::Anywhere, 0, fraction(), fraction()};
        return input;
    }

    Input key(Key key, ui::Modifiers modifiers = {}) {
        Input input = of_kind(Input::Kind::Key);
        input.key = key;
        input.modifiers = modifiers;
        return input;
    }

    Key arrow() {
        static constexpr Key arrows[] = {Key::Left, Key::Up, Key::Right, Key::Down};
        return arrows[below(4)];
    }

    Key ignored_key() {
        const int roll = below(4);
        if (roll == 0)
            return ui::letter_key(char('A' + below(26)));
        if (roll == 1)
            return ui::digit_key(below(10));
        return roll == 2 ? Key::Enter : Key::Escape;
    }

    // Half the time back to the stored size, so that the bands are often all in view; else
    // anything from far too small to larger than the content.
    Input resize() {
        Input input = of_kind(Input::Kind::Resize);
        // The other half gives widths from 120 to 1119 and heights from 100 to 999.
        if (below(2) == 0)
            input.size = {612, 587};
        else
            input.size = {120 + below(1000), 100 + below(900)};
        return input;
    }

    Input wheel() {
        Input input = pointer(Input::Kind::Wheel);
        input.notches = below(2) == 0 ? -2 : 2;
        return input;
    }

    std::mt19937_64 m_random;
};

} // namespace

std::string describe(const Input& input) {
    switch (input.kind) {
    case Input::Kind::Click:
        return "click " + spot_name(input.at);
    case Input::Kind::DoubleClick:
        return "double click " + spot_name(input.at);
    case Input::Kind::RightClick:
        return "right click " + spot_name(input.at);
    case Input::Kind::Drag:
        return "press " + spot_name(input.at) + ", release " + spot_name(input.to);
    case Input::Kind::Key:
        // Starting from a std::string makes + a concatenation; two character pointers cannot be
        // added.
        return std::string("key ") +
               (input.modifiers.contains(ui::Modifier::Shift) ? "Shift+" : "") +
               test_support::key_name(input.key);
    case Input::Kind::Expose:
        return "expose";
    case Input::Kind::Resize:
        return "resize to " + std::to_string(input.size.width) + "x" +
               std::to_string(input.size.height);
    case Input::Kind::Wheel:
        return "wheel " + std::to_string(input.notches) + " at " + spot_name(input.at);
    }
    // The switch has no default, which lets a compiler warn about a new kind without a case. This
    // line answers a value outside the enumeration.
    return "?";
}

std::vector<Input> generate_inputs(std::uint64_t seed, std::size_t count) {
    Generator generator(seed);
    std::vector<Input> inputs;
    inputs.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        inputs.push_back(generator.next());
    return inputs;
}

} // namespace reliability

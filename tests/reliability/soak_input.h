#pragma once

// The inputs of the soak test: what a user and the display can do to the window, described
// independently of the window's state so that any subsequence of a recorded run is still a
// run. Points are resolved against the layout when the input is given: either somewhere in an
// item's band or anywhere in the client area, as fractions of the band or of the client size.

#include "platform/ui/geometry.h"
#include "platform/ui/input.h"

#include <cstdint>
#include <string>
#include <vector>

namespace reliability {

struct Spot {
    enum class Kind : std::uint8_t { Item, Anywhere };
    Kind kind = Kind::Anywhere;
    int item = 0;
    // Fractions in 1/65536 of the band's or the client area's width and height.
    std::uint16_t fx = 0;
    std::uint16_t fy = 0;
};

struct Input {
    enum class Kind : std::uint8_t {
        Click,       // press and release at one spot
        DoubleClick, // two clicks the display counts as a double click
        RightClick,  // press and release of the right button
        Drag,        // left press at one spot, moves, release at another
        Key,         // down and up, with modifiers
        Expose,      // the display lost the window's pixels
        Resize,      // the user gave the client area another size
        Wheel,       // notches of the wheel over a spot
    };
    Kind kind = Kind::Expose;
    Spot at;
    Spot to;
    ui::Key key = ui::Key::Unknown;
    ui::Modifiers modifiers;
    ui::Size size;
    int notches = 0;
};

// One line, enough to write the input again by hand.
[[nodiscard]] std::string describe(const Input&);

// `count` inputs drawn from `seed`: mostly clicks on the bands and the keys the selector reacts
// to, with clicks elsewhere, keys it ignores, exposures, resizes and the wheel mixed in.
[[nodiscard]] std::vector<Input> generate_inputs(std::uint64_t seed, std::size_t count);

} // namespace reliability

#pragma once

// One run of the whole program on a display in memory, fed a list of inputs one at a time:
// after each, once the program has handled it and painted, everything the user can see or
// the program holds is compared with the model:
//
//   - the selector: ItemIndex, the marks, the focused item, how many times OnClick ran, and
//     the dot of each mark on the screen;
//   - each result pane: empty or not, and its pixels (a sample of them every time);
//   - the screen over the six panes: the picture where a pane holds one, its digit where it is
//     empty, the window's colour elsewhere; every pixel of an area whose content changed, or
//     after an exposure, a resize or scrolling, and a sample plus the digit's rectangle
//     otherwise;
//   - the graphics objects: contexts and bitmaps exactly (those of the start, the mask's
//     context and bitmap while pane 1 holds a mask, one bitmap per distinct set of pixels the
//     panes hold), brushes and fonts the same every time the panes hold the same;
//   - no message box, and at the end, exit code 0 and every object given back.

#include "driven_program.h"
#include "soak_input.h"

#include <optional>
#include <span>
#include <vector>

namespace reliability {

// Runs the program through every input and returns the first failed check, if any.
[[nodiscard]] std::optional<Failure> run_session(const SessionConfig&, std::span<const Input>);

struct Shrunk {
    std::vector<Input> inputs;
    Failure failure;
    int replays = 0;
};

// The shortest list found that still fails the same check: first the prefix up to the
// failure, then pieces of it left out by delta debugging while the check still fails, within
// `max_replays` runs of the program.
[[nodiscard]] Shrunk shrink(const SessionConfig&, std::span<const Input> inputs, Failure,
                            int max_replays = 400);

} // namespace reliability

#pragma once

// Checks of the demonstration's window as a whole: the two source pictures in place, and what
// each result pane shows.

#include "screen_wait.h"
#include "support.h"
#include "support/pane_model.h"

#include <array>
#include <string>

namespace e2e {

// A.bmp and Fond.bmp as stored in the source tree; a test fails if they cannot be read.
struct StoredPictures {
    Image a;
    Image fond;

    static const StoredPictures& get();
};

using PaneStates = std::array<PaneHolds, 4>;

// A and Fond pixel for pixel in their places, nothing drawn around them, on a light grey
// window.
ScreenCheck shows_source_pictures(const Image& a, const Image& fond);
// Each result pane as `states` says, the window's colour around each.
ScreenCheck shows_panes(const ExpectedPanes&, const PaneStates& states);

} // namespace e2e

#pragma once

// Checks of the demonstration's window as a whole: the two source pictures in place, and what
// each result pane shows.

#include "form_layout.h"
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

// A and Fond pixel for pixel at their panes' top-left corners, the rest of each pane and
// what is round it in the window's colour, a light grey; in the layout as adapted to a
// density, by default 96 dpi's.
ScreenCheck shows_source_pictures(const Image& a, const Image& fond, layout::Adapted = {});
// Each result pane as `states` says, the window's colour around each.
ScreenCheck shows_panes(const ExpectedPanes&, const PaneStates& states, layout::Adapted = {});

} // namespace e2e

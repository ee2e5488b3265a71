#pragma once

// Checks of the demonstration's window as a whole: the two source pictures in place, and what
// each result pane shows.

#include "screen_wait.h"
#include "support.h"

#include <array>
#include <string>

namespace e2e {

// A.bmp and Fond.bmp as stored in the source tree; a test fails if they cannot be read.
struct StoredPictures {
    Image a;
    Image fond;

    static const StoredPictures& get();
};

enum class PaneShows {
    Nothing,    // the window's colour and the pane's digit
    Mask,       // step 1
    Cut,        // step 2 after step 1
    Prepared,   // step 3 after step 1
    Composite,  // step 4 after steps 1, 2, 3
    CopyOfA,    // step 3 with no mask in pane 1
    CopyOfFond, // step 2 with no mask in pane 1
};

const char* to_string(PaneShows);

using PaneStates = std::array<PaneShows, 4>;

// The pictures a result pane may show, worked out from A and Fond.
class ExpectedPanes {
public:
    ExpectedPanes(const Image& a, const Image& fond);
    // Empty for PaneShows::Nothing.
    const Image& picture(PaneShows) const;

private:
    Image m_nothing, m_a, m_fond, m_mask, m_cut, m_prepared, m_composite;
};

// A and Fond pixel for pixel in their places, nothing drawn around them, on a light grey
// window.
ScreenCheck shows_source_pictures(const Image& a, const Image& fond);
// Each result pane as `states` says, the window's colour around each.
ScreenCheck shows_panes(const ExpectedPanes&, const PaneStates& states);

} // namespace e2e

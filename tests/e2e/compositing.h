#pragma once

// What the result panes must show, worked out pixel by pixel from the two source pictures by
// the rules of the demonstration, independently of how the program's raster operations
// compute them.

#include "support.h"

namespace e2e {

// The key colour is A's top-left pixel; a pixel of A in that colour is background.
bool is_background(const Image& a, int x, int y);

// Pane 1: white where A is background, black on the figure.
Image mask_pane(const Image& a);
// Pane 2: Fond where A is background, black on the figure (Fond AND the mask).
Image cut_pane(const Image& a, const Image& fond);
// Pane 3: black where A is background, A on the figure.
Image prepared_pane(const Image& a);
// Pane 4: Fond where A is background, A on the figure.
Image composite_pane(const Image& a, const Image& fond);

} // namespace e2e

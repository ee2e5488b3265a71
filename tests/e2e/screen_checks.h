#pragma once

// Verdicts on what a captured client area shows. Each returns a gtest assertion result whose
// message says what was wrong and where, in the capture's own coordinates.

#include "form_layout.h"
#include "support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace e2e {

// The window's colour as the top-left margin shows it, outside every control.
Rgb window_colour(const Image& client);
// A dialog background: light and nearly neutral.
testing::AssertionResult is_light_grey(Rgb);

// `picture` pixel for pixel with its top-left corner at `at`.
testing::AssertionResult shows_picture(const Image& screen, Point at, const Image& picture,
                                       const std::string& name);
// Every pixel of `area` has `colour`, except those inside `except`.
testing::AssertionResult is_filled(const Image& screen, const Rect& area, Rgb colour,
                                   const std::string& name, const Rect& except = {});
// The one-pixel ring just outside `area` (as far as it lies on the screen) has `colour`: a
// control drawn one pixel too large or misplaced shows there.
testing::AssertionResult is_surrounded_by(const Image& screen, const Rect& area, Rgb colour,
                                          const std::string& name);
// An empty result pane: the window's colour with only its digit in the label's rectangle.
testing::AssertionResult shows_empty_pane(const Image& screen, const layout::ResultPane&,
                                          Rgb window, const std::string& name);
// The selector's frame along the edges of `group` (the parts inside `visible`), with a caption
// in dark text at its top-left.
testing::AssertionResult shows_group_frame(const Image& screen, const Rect& group, Rgb window,
                                           const Rect& visible);
// A radio item: a round mark at the left of `band`, centred in its height, and dark caption
// text to the right of it.
testing::AssertionResult shows_radio_item(const Image& screen, const Rect& band, Rgb window);
// A horizontal bar along the bottom and a vertical one along the right of the whole capture,
// each with an arrow glyph in the buttons at its ends.
// Bars `thickness` pixels wide: 17 at 96 dpi, scaled with the density.
testing::AssertionResult shows_scroll_bars(const Image& client, int thickness = 17);

constexpr int scroll_bar_thickness = 17;

int count_dark(const Image& screen, const Rect& area);

// Where `picture` stands, searching top-left corners within `origins` and comparing only
// the part inside `view`, which must hold at least a quarter of the picture.
std::optional<Point> find_picture(const Image& screen, const Image& picture, const Rect& view,
                                  const Rect& origins);

} // namespace e2e

#pragma once

// The sizes the window system and the controls draw with. Each is given for a screen of 96
// dots per inch and scaled to the screen's density, as the layout is: to whole pixels,
// rounded to the nearest, and lines never thinner than one pixel. At 96 dpi every size is
// its base value.

#include <algorithm>

namespace ui {

[[nodiscard]] constexpr int scaled(int pixels, int dpi) {
    return (pixels * dpi + 48) / 96;
}

[[nodiscard]] constexpr int scaled_line(int pixels, int dpi) {
    return std::max(1, scaled(pixels, dpi));
}

struct Metrics {
    int dpi = 96;
    int line = 1;        // frames, outlines, the rings of a bevel, focus rectangles
    int radio_mark = 13; // the diameter of a radio item's round mark
    int scroll_bar = 17; // a bar's thickness, and the length of its arrow buttons
    int min_thumb = 8;   // the shortest thumb a bar shows
    int scroll_line = 8; // pixels per arrow press
    int arrow_glyph = 4; // rows of an arrow's triangle, at most
    int wheel_step = 24; // pixels per notch of the wheel: three lines

    [[nodiscard]] static constexpr Metrics at(int dpi) {
        return {.dpi = dpi,
                .line = scaled_line(1, dpi),
                .radio_mark = scaled(13, dpi),
                .scroll_bar = scaled(17, dpi),
                .min_thumb = scaled(8, dpi),
                .scroll_line = scaled(8, dpi),
                .arrow_glyph = scaled_line(4, dpi),
                .wheel_step = 3 * scaled(8, dpi)};
    }
};

inline constexpr Metrics standard_metrics = Metrics::at(96);

} // namespace ui

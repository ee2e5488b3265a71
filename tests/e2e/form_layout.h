#pragma once

// Where the program's window and controls stand at 96 dpi, in client coordinates unless said
// otherwise. The window is laid out for a 4-pixel sizing frame and a 19-pixel caption bar.

#include "support.h"

#include <array>

namespace e2e::layout {

constexpr Rect outer_window{202, 96, 620, 614};
// Without a window manager nothing frames the window, so the client area stands where the
// frame would have put it.
constexpr Rect client_without_frame{206, 119, 612, 587};
// The controls' extent; a smaller client area needs scroll bars.
constexpr int content_width = 601;
constexpr int content_height = 576;

constexpr int picture_side = 192;
constexpr Rect picture_a{8, 184, picture_side, picture_side};
constexpr Rect picture_fond{408, 184, picture_side, picture_side};

struct ResultPane {
    Rect pane;
    Rect label; // the step's digit, painted under the pane
};

constexpr std::array<ResultPane, 4> result_panes{{
    {{208, 184, 192, 192}, {304, 256, 11, 23}},
    {{8, 384, 192, 192}, {96, 472, 11, 23}},
    {{208, 384, 192, 192}, {296, 464, 11, 23}},
    {{408, 384, 192, 192}, {504, 456, 11, 23}},
}};

constexpr Rect selector_group{8, 8, 593, 169};
constexpr int item_count = 4;

// Item k's band: (8, 24 + 35k) inside the group.
constexpr Rect item_band(int k) {
    return {16, 32 + 35 * k, 583, 35};
}

} // namespace e2e::layout

namespace e2e::layout {

// The layout as the program adapts it to a density: every control's edges times H / 23,
// rounded to the nearest integer, where H is the height of "0" in the window's font at that
// density (23 at 96 dpi); the pictures themselves keep their 192 by 192 pixels.
struct Adapted {
    int text_height = 23;

    constexpr int edge(int at_96) const { return (2 * at_96 * text_height + 23) / (2 * 23); }
    constexpr Rect rect(const Rect& at_96) const {
        const int left = edge(at_96.x);
        const int top = edge(at_96.y);
        return {left, top, edge(at_96.x + at_96.width) - left, edge(at_96.y + at_96.height) - top};
    }
    constexpr Rect pane_a() const { return rect(picture_a); }
    constexpr Rect pane_fond() const { return rect(picture_fond); }
    constexpr ResultPane result_pane(int i) const {
        return {rect(result_panes[std::size_t(i)].pane), rect(result_panes[std::size_t(i)].label)};
    }
    constexpr Rect item(int k) const { return rect(item_band(k)); }
    struct Extent {
        int width;
        int height;
    };
    constexpr Extent content() const { return {edge(content_width), edge(content_height)}; }
};

// The height of "0" in the window's font (Liberation Sans bold italic, 19 × s pixels at
// 96 × s dpi): the font's ascent and descent at that size, each rounded up.
constexpr int text_height_at_scale(int scale) {
    constexpr int heights[] = {23, 44, 65};
    return heights[scale - 1];
}

} // namespace e2e::layout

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

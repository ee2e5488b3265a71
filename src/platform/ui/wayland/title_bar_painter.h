#pragma once

// How the frame's title bar looks: the caption colour of the desktop's scheme (the inactive one
// while another window has the keyboard), the title at its left, and flat buttons at its right
// end, each marked while the pointer is over it and darker while pressed.

#include "frame_layout.h"
#include "platform/gdi/gdi.h"

#include <string_view>

namespace ui::wayland {

struct TitleBarLook {
    FrameShape shape;
    std::string_view title;
    bool active = true;
    FramePart hovered = FramePart::None;
    FramePart pressed = FramePart::None;
};

// Paints the whole bar at `scale` pixels a unit, its top-left corner at the context's origin;
// `font` is the title's, which the context keeps its own font without.
void paint_title_bar(HDC, HFONT font, int scale, const TitleBarLook&);

} // namespace ui::wayland

/*
 * Works out where the parts of a window's frame lie and which part a point falls on, from the
 * shape passed in and with no state of its own. Coordinates count from the content's top-left
 * corner, so the title bar and the outline above and left of it are negative. The window's
 * rectangle is the content and title bar grown by the outline, and the input rectangle grows that
 * by the margin where the window can be resized. Hit testing starts from the input rectangle and
 * works inwards, and what is left over belongs to the edges.
 */
#include "frame_layout.h"

#include <iterator>

namespace ui::wayland {
namespace {

using gdi::Point;
using gdi::Rect;

// The buttons from the right end of the title bar leftwards.
constexpr FramePart sizeable_buttons[] = {FramePart::Close, FramePart::Maximise,
                                          FramePart::Minimise};

FramePart edge_part(bool top, bool bottom, bool left, bool right) {
    return FramePart((top ? 0x10 : 0) | (bottom ? 0x20 : 0) | (left ? 0x40 : 0) |
                     (right ? 0x80 : 0));
}

// The second pass turns a hit near a corner into both of its sides. With content of 400 by 300 the
// window spans -1 to 401 across and -24 to 301 down; the point (-3, -10) is left of 0, and as -10
// is above -24 + 20 it is at the top too, so the result is TopLeft.
FramePart edge_at(const FrameShape& shape, Point p) {
    const Rect window = window_rect(shape);
    bool left = p.x < window.x + frame_outline;
    bool right = p.x >= window.right() - frame_outline;
    bool top = p.y < window.y + frame_outline;
    bool bottom = p.y >= window.bottom() - frame_outline;
    if (left || right) {
        top = top || p.y < window.y + resize_corner;
        bottom = bottom || p.y >= window.bottom() - resize_corner;
    }
    if (top || bottom) {
        left = left || p.x < window.x + resize_corner;
        right = right || p.x >= window.right() - resize_corner;
    }
    return edge_part(top, bottom, left, right);
}

} // namespace

Rect title_bar_rect(const FrameShape& shape) {
    return {0, -title_bar_height, shape.content.width, title_bar_height};
}

Rect window_rect(const FrameShape& shape) {
    return Rect{0, -title_bar_height, shape.content.width, shape.content.height + title_bar_height}
        .inflated(frame_outline);
}

Rect input_rect(const FrameShape& shape) {
    const int margin = shape.sizeable && !shape.maximised ? resize_margin : 0;
    return window_rect(shape).inflated(margin);
}

std::optional<Rect> button_rect(const FrameShape& shape, FramePart button) {
    const Rect bar = title_bar_rect(shape);
    const int count = shape.sizeable ? int(std::size(sizeable_buttons)) : 1;
    for (int i = 0; i < count; ++i) {
        // With content 400 wide, Close starts at 364, Maximise at 328 and Minimise at 292. A count
        // of 1 reaches only Close, which is why it must stay first in the array.
        if (sizeable_buttons[i] == button)
            return Rect{bar.right() - (i + 1) * frame_button_width, bar.y, frame_button_width,
                        bar.height};
    }
    return std::nullopt;
}

FramePart frame_part_at(const FrameShape& shape, Point p) {
    if (!input_rect(shape).contains(p))
        return FramePart::None;
    // Tested before the edges, so a press inside the bar never resizes. A button the shape lacks
    // has no rectangle, and its place counts as Caption.
    if (title_bar_rect(shape).contains(p)) {
        for (const FramePart button : sizeable_buttons) {
            if (const auto rect = button_rect(shape, button); rect && rect->contains(p))
                return button;
        }
        return FramePart::Caption;
    }
    if (Rect::at({0, 0}, shape.content).contains(p))
        return FramePart::None;
    if (!shape.sizeable || shape.maximised)
        return FramePart::Caption; // the outline moves what it cannot resize
    return edge_at(shape, p);
}

} // namespace ui::wayland

#pragma once

// The frame a window draws round its content on Wayland, where the compositor leaves that to
// the client: a title bar above the content with the window's buttons at its right end, a
// one-unit outline round both, and beyond the outline an invisible margin to resize by.
// Everything here is in the compositor's units, relative to the content's top-left corner;
// the pixels are the window's scale times as many each way.

#include "platform/gdi/geometry.h"

#include <cstdint>
#include <optional>

namespace ui::wayland {

// With the outline above it, the title bar takes 24 units.
inline constexpr int title_bar_height = 23;
inline constexpr int frame_outline = 1;
inline constexpr int resize_margin = 8;
inline constexpr int frame_button_width = 36;
// How far along an edge from its corner a press resizes both ways.
inline constexpr int resize_corner = 20;

// What a point of the frame does when pressed. The edges are flags of the resize, as the
// shell's own resize edges are: a corner is its two sides.
enum class FramePart : std::uint8_t {
    None,
    Caption,
    Minimise,
    Maximise,
    Close,
    Top = 0x10,
    Bottom = 0x20,
    Left = 0x40,
    TopLeft = 0x50,
    BottomLeft = 0x60,
    Right = 0x80,
    TopRight = 0x90,
    BottomRight = 0xA0,
};

[[nodiscard]] constexpr bool is_edge(FramePart part) {
    return std::uint8_t(part) >= std::uint8_t(FramePart::Top);
}

struct FrameShape {
    gdi::Size content;
    bool sizeable = true;   // dialogs have a close button only, and no edges to resize by
    bool maximised = false; // a maximised window is not resized from its edges
};

// The title bar, above the content.
[[nodiscard]] gdi::Rect title_bar_rect(const FrameShape&);
// The window as the shell sees it: content, title bar and outline.
[[nodiscard]] gdi::Rect window_rect(const FrameShape&);
// The window with the margin round it, where the frame takes the pointer.
[[nodiscard]] gdi::Rect input_rect(const FrameShape&);
// The buttons the title bar has, right to left, and where each stands in it.
[[nodiscard]] std::optional<gdi::Rect> button_rect(const FrameShape&, FramePart button);

// What a press at `p` does; None inside the content and outside the margin.
[[nodiscard]] FramePart frame_part_at(const FrameShape&, gdi::Point p);

} // namespace ui::wayland

#pragma once

// The frame that the browser display draws round a window other than the main one (a message
// box): in a page nothing else would, and the box's caption, the application's title, must be
// seen. The classic raised border and a caption bar with the title, within `frame`.

#include "platform/gdi/gdi.h"
#include "platform/ui/backend.h"

#include <string_view>

namespace ui {

// The frame's insets at a density: the standard frame's, scaled.
[[nodiscard]] FrameInsets browser_frame_at(int dpi);

// Draws the frame of a window whose outer rectangle is `outer` (at the context's origin).
void draw_browser_frame(HDC, Size outer, const FrameInsets& frame, std::string_view title, int dpi);

} // namespace ui

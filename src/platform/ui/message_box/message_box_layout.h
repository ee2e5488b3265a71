#pragma once

// Where everything of a message box goes, in its client coordinates: the icon at the top
// left, the text beside it wrapped at a comfortable reading width, and the OK button centred
// below. The client area is sized to hold them and the caption.

#include "platform/gdi/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_box_icon.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct MessageBoxLayout {
    Size client;
    Rect icon; // empty without an icon
    Point text;
    std::vector<std::string> lines;
    int line_height = 0;
    Rect button;
};

// In `font` (null: the default font), at `dpi` dots per inch.
[[nodiscard]] MessageBoxLayout lay_out_message_box(HFONT font, std::string_view caption,
                                                   std::string_view text, MessageBoxIcon, int dpi);

} // namespace ui

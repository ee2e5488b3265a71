#pragma once

// The font the window system writes its own texts in (message boxes, their buttons): a
// regular sans-serif face, 13 pixels high at 96 dots per inch and in proportion at others.

#include "platform/gdi/owned_handles.h"

namespace ui {

// The first of DejaVu Sans and Liberation Sans that the graphics layer finds; null if it
// finds neither, and contexts keep their default font then.
[[nodiscard]] gdi::OwnedObject create_message_font(int dpi);

} // namespace ui

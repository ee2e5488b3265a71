#pragma once

// The font the window system writes its own texts in (message boxes, their buttons): a
// regular sans-serif face, 13 pixels high at 96 dots per inch and in proportion at others.

#include "platform/gdi/owned_handles.h"

namespace ui {

// DejaVu Sans, or the face the graphics layer falls back to (Liberation Sans where only that
// is installed), with its face found; null when no face can be found or opened (no font
// installed, memory running out), and contexts keep their default font then.
[[nodiscard]] gdi::OwnedObject create_message_font(int dpi);

} // namespace ui

#pragma once

// A context made ready for one window's paint handler: its origin moved to the window's
// top-left corner and its clip narrowed to what the window may paint. Everything the handler
// changes on the context is undone when this goes, also if the handler left saves of its own
// unrestored.

#include "geometry.h"
#include "platform/gdi/saved_state.h"

namespace ui {

class PaintContext {
public:
    // `origin` in the context's device coordinates, `clip` in the window's own.
    PaintContext(HDC, Point origin, const Rect& clip);

private:
    gdi::SavedState m_saved;
};

} // namespace ui

#pragma once

// Owners of the layer's handles: a context goes back with DeleteDC, any other object made by a
// Create... call with DeleteObject. A null handle owns nothing. Deleting fails while an object
// is still selected in a context, so an owner must outlive every selection of its object.

#include "gdi.h"

#include <memory>

namespace gdi {

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

using OwnedDC = std::unique_ptr<HDC__, DcDeleter>;
using OwnedObject = std::unique_ptr<HGDIOBJ__, ObjectDeleter>;

// A context handed over together with the bitmap its maker selected into it (a 1-bit mask
// surface, say): both go back together. Deleting the context first frees the bitmap; if that
// is still the context's own default bitmap, it went with the context, and deleting its stale
// handle fails harmlessly.
struct SurfaceDeleter {
    void operator()(HDC dc) const {
        const HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
        DeleteDC(dc);
        DeleteObject(selected);
    }
};
using OwnedSurface = std::unique_ptr<HDC__, SurfaceDeleter>;

// A context made to draw on a bitmap of someone else's: the bitmap it was made with goes back
// in before the context goes, so the other bitmap is free again.
struct LentContextDeleter {
    HGDIOBJ default_bitmap = nullptr;
    void operator()(HDC dc) const {
        SelectObject(dc, default_bitmap);
        DeleteDC(dc);
    }
};
using LentContext = std::unique_ptr<HDC__, LentContextDeleter>;

} // namespace gdi

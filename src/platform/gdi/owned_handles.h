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

} // namespace gdi

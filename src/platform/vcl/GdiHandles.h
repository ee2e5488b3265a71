#pragma once

// Owners of the graphics layer's handles: an object made by a Create... call is deleted with
// DeleteObject, a context with DeleteDC. Deleting fails while an object is still selected in a
// context, so an owner must outlive every selection of its object.

#include "platform/gdi/gdi.h"

#include <memory>

namespace vcl {

struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct ContextDeleter {
    void operator()(HDC context) const { DeleteDC(context); }
};

using UniqueObject = std::unique_ptr<HGDIOBJ__, ObjectDeleter>;
using UniqueContext = std::unique_ptr<HDC__, ContextDeleter>;

} // namespace vcl

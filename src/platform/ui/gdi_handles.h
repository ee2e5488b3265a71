#pragma once

// Owners for graphics handles: a context goes back with DeleteDC, any other object with
// DeleteObject. A null handle owns nothing.

#include "platform/gdi/gdi.h"

#include <memory>

namespace ui {

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

using OwnedDC = std::unique_ptr<HDC__, DcDeleter>;
using OwnedObject = std::unique_ptr<HGDIOBJ__, ObjectDeleter>;

} // namespace ui

#pragma once

// The graphics layer's colours as the tests' pixels, and back.

#include "platform/gdi/gdi.h"
#include "support/image.h"

namespace test_support {

[[nodiscard]] inline Rgb rgb_of(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

[[nodiscard]] inline COLORREF colorref_of(Rgb colour) {
    return RGB(colour.r, colour.g, colour.b);
}

} // namespace test_support

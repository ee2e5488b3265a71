#pragma once

// A control's left, top, width and height: comparable and printable, as a TRect is not.

#include "platform/vcl/controls/TControl.h"

#include <array>

namespace test_support {

using Bounds = std::array<int, 4>;

[[nodiscard]] inline Bounds bounds_of(const vcl::TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

} // namespace test_support

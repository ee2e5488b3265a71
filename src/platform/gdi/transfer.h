#pragma once

// What the drawing calls share of the transfer machinery.

#include "geometry.h"
#include "pixel_view.h"

#include <cstdint>

namespace gdi::detail {

// Applies a raster operation that reads no source to a box of pixels: the box is in device
// coordinates, already clipped, inside the pixels and not empty (asserted). pattern is the
// pixel, or 0x00/0xFF for a 1-bit view.
void paint_box(const PixelView&, const Box&, std::uint8_t table, std::uint32_t pattern);

} // namespace gdi::detail

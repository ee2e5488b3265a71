#pragma once

// The painting of one top-level window's tree into its framebuffer, the one walk every paint
// takes. Each window paints the damage that falls on it and is not covered by its children or
// by the siblings above it, parents before children; a window gets one paint call per
// rectangle of that region, in its own coordinates, which says too what shows there of the
// parts it paints itself (Window::paint_parts), stacked the same way. Exceptions from paint
// handlers are collected, not thrown, so one failing window leaves the others painted. Paint
// handlers draw; they must not add or remove windows.

#include "forward.h"
#include "geometry.h"
#include "platform/gdi/gdi.h"

#include <exception>
#include <span>
#include <vector>

namespace ui {

// `damage` in framebuffer coordinates, disjoint.
[[nodiscard]] std::vector<std::exception_ptr> paint_tree(Window& root, HDC,
                                                         std::span<const Rect> damage);

} // namespace ui

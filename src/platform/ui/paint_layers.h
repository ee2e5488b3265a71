#pragma once

// What shows of each of a stack of layers laid over an area: a later layer lies over an
// earlier one, and an opaque one hides what lies beneath it, the area's own base included.
// The painting of a window's tree stacks both kinds of layer so: a window's child windows
// (opaque, over the window) and the parts a window paints itself (over its own paint).

#include "region.h"

#include <span>
#include <vector>

namespace ui {

struct Layer {
    Rect rect; // in the area's coordinates
    bool opaque = true;
};

struct StackedLayers {
    Region base;               // what no opaque layer covers
    std::vector<Region> shown; // for each layer, what shows of it; empty where nothing does
};

[[nodiscard]] StackedLayers stack_layers(const Region& area, std::span<const Layer> layers);

} // namespace ui

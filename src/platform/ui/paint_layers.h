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

// `Item` is anything with a Rect `rect` and a bool `opaque`: a Layer, a window's PaintPart.
template <typename Item>
[[nodiscard]] StackedLayers stack_layers(const Region& area, std::span<const Item> layers) {
    StackedLayers stacked{area, std::vector<Region>(layers.size())};
    // From the top down: what is left of the area when a layer is reached is what no opaque
    // layer above it covers.
    for (std::size_t i = layers.size(); i-- > 0;) {
        stacked.shown[i] = stacked.base.intersected(layers[i].rect);
        if (layers[i].opaque && !stacked.shown[i].is_empty())
            stacked.base.subtract(layers[i].rect);
    }
    return stacked;
}

} // namespace ui

#include "paint_layers.h"

namespace ui {

StackedLayers stack_layers(const Region& area, std::span<const Layer> layers) {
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

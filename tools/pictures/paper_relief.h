#pragma once

// The relief of crumpled paper: random creases, each a fold that lifts or sinks the paper along
// a line, summed over a gentle noise.

#include "grid.h"
#include "random.h"

#include <cstdint>
#include <vector>

namespace pictures {

struct Crease {
    int x; // a point on the crease line, in pixels
    int y;
    std::int64_t ux; // direction of the line, 1024 = one pixel
    std::int64_t uy;
    int half_length; // the crease runs this far either side of the point, then fades out
    int fade;
    int reach; // how far the fold bends the paper on either side
    int slope; // steepness at the crease line, 1024 = 45 degrees; < 0 makes a valley
};

struct CreaseKind {
    int count;
    int shortest, longest; // half lengths
    int narrowest, widest; // reaches
    int gentlest, steepest;
};

// Adds `kind.count` creases drawn from `random` to `creases`.
void add_creases(Random& random, const CreaseKind& kind, std::vector<Crease>& creases);

// Height of the paper, in 1/1024 pixel, over the picture plus a one pixel border for gradients.
// Each crease lifts (or sinks) the paper with a profile that is sharp along the crease line and
// flattens smoothly towards its reach, and fades out smoothly beyond its ends.
Grid<std::int64_t> paper_height(const std::vector<Crease>& creases);

} // namespace pictures

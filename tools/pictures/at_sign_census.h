#pragma once

// Counting picture A's parts: the marble and shadow pixels, the teal surround and the teal
// counter of the "a", and whether the figure holds together; and the counts the demo needs.

#include "at_sign_shape.h"
#include "regions.h"

namespace pictures {

// The counts picture A must have exactly.
struct AtSignTargets {
    int marble = 9024;
    int shadow = 2571;
    int counter = 847;
    int colours = 476;
};

// What the demo relies on: the teal surround, the teal counter of the "a", and the figure.
struct AtSignCensus {
    int marble = 0;
    int shadow = 0;
    int surround = 0;
    int counter = 0;
    bool well_formed = false; // figure in one piece, teal = surround + exactly one enclosed counter
    Regions teal{kSide, kSide};
    int surround_id = -1;
    int counter_id = -1;

    friend bool same_counts(const AtSignCensus& a, const AtSignCensus& b) {
        return a.marble == b.marble && a.shadow == b.shadow && a.surround == b.surround &&
               a.counter == b.counter;
    }
};

AtSignCensus take_census(const Parts& parts);

// Drops stray specks of figure and fills stray teal pockets, keeping the largest enclosed teal
// region as the counter.
void tidy_at_sign(Parts& parts);

} // namespace pictures

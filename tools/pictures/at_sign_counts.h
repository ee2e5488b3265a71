#pragma once

// Brings picture A's pixel counts to their targets by single pixel edits along the boundaries
// between the figure and the teal.

#include "at_sign_census.h"

namespace pictures {

struct AtSignEdits {
    int counter = 0; // signed: pixels added to the counter
    int shadow = 0;  // signed: shadow pixels added along the surround
    int marble = 0;  // signed: marble pixels added along the surround
};

// Brings the counter, the shadow and the marble to their exact pixel counts, in that order;
// the later steps work on the surround only, so they leave the earlier counts alone.
bool fit_at_sign_counts(Parts& parts, const AtSignTargets& targets, AtSignEdits& edits);

} // namespace pictures

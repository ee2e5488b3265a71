#pragma once

// What picture A must hold, checked on its pixels as read back from the file: the teal
// surround and counter, the figure in one piece, and the exact counts of marble, shadow and
// colours.

#include "checklist.h"

namespace pictures {

void check_at_sign(const Image& image, Checklist& list);

} // namespace pictures

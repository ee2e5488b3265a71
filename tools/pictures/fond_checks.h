#pragma once

// What picture Fond must hold, checked on its pixels as read back from the file: the corner
// colours, brown everywhere, no colour too common, and the exact number of colours.

#include "checklist.h"

namespace pictures {

void check_fond(const Image& image, Checklist& list);

} // namespace pictures

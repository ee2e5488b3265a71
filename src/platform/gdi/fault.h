#pragma once

// The inside of fault injection: every allocation point of this layer asks whether its
// allocation is to fail, before it allocates.

#include "extensions.h"

namespace gdi::detail {

// True exactly once for an armed fault whose skip count has run out; it disarms itself.
[[nodiscard]] bool allocation_fails(Resource);

} // namespace gdi::detail

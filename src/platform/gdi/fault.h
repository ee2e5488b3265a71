#pragma once

// The inside of fault injection: every allocation point of this layer asks whether its
// allocation is to fail, before it allocates.

#include "fault_injection.h"

namespace gdi::detail {

// True for each of an armed fault's failures once its skips have run out; it disarms itself
// after the last.
[[nodiscard]] bool allocation_fails(Resource);

} // namespace gdi::detail

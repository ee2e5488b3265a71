#pragma once

// Makes the step selector known to the stored descriptions of windows; the program calls this
// before it builds its window.

namespace demo {

void register_classes();

} // namespace demo

#pragma once

// Makes TImage and TLabel known to the stored descriptions of windows. The program calls it
// before it builds its window.

namespace panes {

void register_classes();

} // namespace panes

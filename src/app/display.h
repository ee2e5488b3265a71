#pragma once

// The display the program's window goes on, picked at its start from what the session offers.

#include "platform/ui/backend.h"

namespace app {

[[nodiscard]] ui::OpenedBackend open_display();

} // namespace app

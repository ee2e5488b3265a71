#pragma once

// The program's body, as its project file has it; main.cpp runs it on the desktop's display,
// the tests on one in memory.

namespace app {

int program();

} // namespace app

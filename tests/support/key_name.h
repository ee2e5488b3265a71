#pragma once

// A key's name as test messages and logs print it: "Tab", "Left", "7", "Q".

#include "platform/ui/input.h"

#include <string>

namespace test_support {

[[nodiscard]] std::string key_name(ui::Key);

} // namespace test_support

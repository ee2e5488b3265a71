#pragma once

// A colour word as failure messages print it: 0x and six hex digits.

#include <cstdint>
#include <string>

namespace test_support {

[[nodiscard]] std::string hex(std::uint32_t colour);

} // namespace test_support

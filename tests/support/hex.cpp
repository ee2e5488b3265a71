/*
 * Zero-pads to six digits: 255 gives 0x0000ff; larger values print in full.
 */
#include "support/hex.h"

#include <cstdio>

namespace test_support {

std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", unsigned(colour));
    return text;
}

} // namespace test_support

#pragma once

// A pixel of the pictures, 8 bits a channel, and the key colour the demo treats as clear.

#include <compare>
#include <cstdint>
#include <sstream>
#include <string>

namespace pictures {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kTeal{0, 128, 128};

inline std::string to_string(Rgb c) {
    std::ostringstream out;
    out << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ')';
    return out.str();
}

} // namespace pictures

#pragma once

// Hex digits decoded two to a byte: the binary data of a window's text description, most of its
// text (its pictures), so the form text lexer's hot loop.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vcl {

// Decodes the pairs of hex digits at the start of text into out, the first digit of a pair the
// high half of its byte, either case. Stops before the first character that is not a hex digit,
// and before a last digit without its pair. Returns how many characters were decoded (an even
// number); out must have room for half of text's size, and its bytes past those decoded may be
// overwritten.
std::size_t decode_hex_pairs(std::string_view text, std::uint8_t* out);

// The value of c as a hex digit, -1 if it is not one.
int hex_value(char c);

} // namespace vcl

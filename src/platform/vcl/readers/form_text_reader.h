#pragma once

// Reads a window's stored description, a text form:
//
//   object Form1: TForm1
//     Caption = 'Op'#233'rations'
//     Font.Style = [fsBold, fsItalic]
//     object Label1: TLabel
//       Left = 304
//     end
//   end
//
// Values are integers, identifiers, strings ('' for a quote, #nnn for a code point, UTF-8
// inside quotes, parts joined across lines with +), sets [a, b], lists ( ... ) and binary data
// { hex digits }. Anything else fails with the line and column of the first fault and what was
// expected there. Objects and lists nest at most max_form_nesting deep, so neither the stack
// nor the tree can grow past what the input's size allows.

#include "form_tree.h"
#include "read_result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vcl {

constexpr int max_form_nesting = 64;

[[nodiscard]] ReadResult<FormNode> read_form_text(std::string_view text);

// For a description kept as a resource.
[[nodiscard]] inline ReadResult<FormNode> read_form_text(std::span<const std::uint8_t> bytes) {
    return read_form_text(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace vcl

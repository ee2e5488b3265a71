#pragma once

// Decoding of the UTF-8 strings text calls take. Ill-formed input never stops a string: each
// maximal ill-formed subsequence becomes one U+FFFD, the practice Unicode recommends
// (chapter 3, "U+FFFD Substitution of Maximal Subparts"), so what follows still decodes.

#include <cstddef>
#include <string_view>

namespace gdi {

constexpr char32_t replacement_character = U'\uFFFD';

// The code point that starts at `position`, which is advanced past it. `position` must be
// before the end of the text.
[[nodiscard]] char32_t next_code_point(std::string_view text, std::size_t& position);

template <typename Callback>
void for_each_code_point(std::string_view text, Callback&& callback) {
    for (std::size_t position = 0; position < text.size();)
        callback(next_code_point(text, position));
}

} // namespace gdi

#pragma once

// UTF-8, the one codec of every layer: the text that drawing calls take, and the strings of a
// stored description. Well-formed means as Unicode's table of well-formed byte sequences has
// it (chapter 3, table 3-7), which leaves out overlong forms, surrogates and values past
// U+10FFFF. Where ill-formed input is decoded anyway, it never stops a string: each maximal
// ill-formed subsequence becomes one U+FFFD, the practice Unicode recommends (chapter 3,
// "U+FFFD Substitution of Maximal Subparts"), so what follows still decodes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

constexpr char32_t replacement_character = U'\uFFFD';

// The code point that starts at `position`, which is advanced past it (past the maximal
// ill-formed subsequence where there is none: nullopt). `position` must be before the end of
// the text.
[[nodiscard]] std::optional<char32_t> decode_code_point(std::string_view text,
                                                        std::size_t& position);
// The same with U+FFFD for an ill-formed subsequence.
[[nodiscard]] char32_t next_code_point(std::string_view text, std::size_t& position);
// The length of the well-formed sequence at `position`, which must be before the end of the
// text; 0 where the bytes there are ill-formed.
[[nodiscard]] std::size_t well_formed_length(std::string_view text, std::size_t position);

// `code` as UTF-8, for any value below 0x110000.
void append_utf8(std::string& out, char32_t code);

template <typename Callback>
void for_each_code_point(std::string_view text, Callback&& callback) {
    for (std::size_t position = 0; position < text.size();)
        callback(next_code_point(text, position));
}

} // namespace base

#pragma once

// The tokens of a window's text description, read one at a time. Only the form text reader
// uses this.
//
// Strings arrive decoded: quoted parts with '' for a quote and #nnn character codes, written
// next to each other, become one UTF-8 string. Binary data arrives as bytes. A malformed token
// becomes an Error token whose text is the whole message, position included, so the parser
// reports it wherever it happens to look.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum class FormTokenKind {
    End,
    Error,
    Identifier, // possibly dotted: Font.Name
    Integer,
    String,
    Bytes,
    Equals,
    Colon,
    Comma,
    Plus,
    OpenBracket,
    CloseBracket,
    OpenParen,
    CloseParen,
};

struct FormToken {
    FormTokenKind kind = FormTokenKind::End;
    int line = 1;
    int column = 1;
    std::string text; // the identifier, the decoded string or the error message
    std::int64_t integer = 0;
    std::vector<std::uint8_t> bytes;
};

// "line 3, column 14: " + message
std::string located(int line, int column, std::string_view message);

class FormLexer {
public:
    explicit FormLexer(std::string_view text);

    // The parser stops at the first Error, so nothing follows one.
    FormToken next();

private:
    FormToken identifier();
    FormToken integer();
    FormToken string();
    FormToken bytes();
    std::optional<FormToken> quoted_part(std::string& out);
    std::optional<FormToken> character_code(std::string& out);
    FormToken start(FormTokenKind) const;
    FormToken error_at(int line, int column, std::string_view message) const;
    FormToken error_here(std::string_view message) const;
    std::string describe_character() const;

    void skip_whitespace();
    bool at_end() const { return m_position >= m_text.size(); }
    char peek(std::size_t ahead = 0) const;
    void advance();

    std::string_view m_text;
    std::size_t m_position = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace vcl

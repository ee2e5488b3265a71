#include "form_text_lexer.h"

#include "platform/base/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vcl {

namespace {

constexpr char32_t max_code_point = 0x10FFFF;

bool is_identifier_start(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_identifier_part(char c) {
    return is_identifier_start(c) || is_digit(c);
}

// The value of every byte as a hex digit, -1 for those that are not one: binary data is most
// of a stored description's text (its pictures), and a lookup keeps its decoding cheap.
constexpr std::array<std::int8_t, 256> hex_values = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c)
        values[std::size_t('0' + c)] = std::int8_t(c);
    for (int c = 0; c < 6; ++c) {
        values[std::size_t('A' + c)] = std::int8_t(10 + c);
        values[std::size_t('a' + c)] = std::int8_t(10 + c);
    }
    return values;
}();

int hex_value(char c) {
    return hex_values[static_cast<unsigned char>(c)];
}

// Eight hex digits at once, as the bytes of one word (the first digit lowest): the four bytes
// they make, in order, or nullopt if any of the eight is not a digit. Every byte below 0x80 can
// take a bias up to 0x80 without carrying into the next, so each comparison is one addition
// whose top bit of a byte says whether that byte reached the bound.
std::optional<std::uint32_t> four_hex_bytes(std::uint64_t word) {
    constexpr std::uint64_t each = 0x0101010101010101;
    constexpr std::uint64_t top = each * 0x80;
    const auto at_least = [&](std::uint64_t bytes, unsigned bound) {
        return (bytes + each * (0x80 - bound)) & top;
    };
    const std::uint64_t folded = word | each * 0x20; // 'A'-'F' as 'a'-'f'; digits stay
    const std::uint64_t digit = at_least(word, '0') & ~at_least(word, '9' + 1);
    const std::uint64_t letter = at_least(folded, 'a') & ~at_least(folded, 'f' + 1);
    if ((word & top) != 0 || (digit | letter) != top)
        return std::nullopt;
    // A digit's value is its low four bits, a letter's those plus 9 ('A' is 0x41).
    const std::uint64_t values = (word & each * 0x0F) + (letter >> 7) * 9;
    // Each even byte takes its digit as the high half and the next as the low half; then the
    // even bytes are gathered.
    std::uint64_t bytes = ((values << 4) | (values >> 8)) & 0x00FF00FF00FF00FF;
    bytes = (bytes | bytes >> 8) & 0x0000FFFF0000FFFF;
    return std::uint32_t(bytes | bytes >> 16);
}

std::optional<FormTokenKind> punctuation(char c) {
    switch (c) {
    case '=':
        return FormTokenKind::Equals;
    case ':':
        return FormTokenKind::Colon;
    case ',':
        return FormTokenKind::Comma;
    case '+':
        return FormTokenKind::Plus;
    case '[':
        return FormTokenKind::OpenBracket;
    case ']':
        return FormTokenKind::CloseBracket;
    case '(':
        return FormTokenKind::OpenParen;
    case ')':
        return FormTokenKind::CloseParen;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string located(int line, int column, std::string_view message) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           std::string(message);
}

FormLexer::FormLexer(std::string_view text) : m_text(text) {
    // Some editors mark UTF-8 with a byte order mark; it is not part of the text.
    if (m_text.starts_with("\xEF\xBB\xBF"))
        m_position = 3;
}

FormToken FormLexer::next() {
    skip_whitespace();
    FormToken token = start(FormTokenKind::End);
    if (at_end())
        return token;
    char c = peek();
    if (is_identifier_start(c))
        return identifier();
    if (is_digit(c) || ((c == '-' || c == '+') && is_digit(peek(1))))
        return integer();
    if (c == '\'' || c == '#')
        return string();
    if (c == '{')
        return bytes();
    if (auto kind = punctuation(c)) {
        advance();
        token.kind = *kind;
        return token;
    }
    return error_here("unexpected character " + describe_character());
}

FormToken FormLexer::identifier() {
    FormToken token = start(FormTokenKind::Identifier);
    for (;;) {
        while (!at_end() && is_identifier_part(peek())) {
            token.text += peek();
            advance();
        }
        if (peek() != '.')
            return token;
        token.text += '.';
        advance();
        if (!is_identifier_start(peek()))
            return error_here("expected a name after '" + token.text + "', got " +
                              describe_character());
    }
}

FormToken FormLexer::integer() {
    FormToken token = start(FormTokenKind::Integer);
    bool negative = peek() == '-';
    if (peek() == '-' || peek() == '+')
        advance();
    // The magnitude of the most negative value is one more than that of the most positive.
    std::uint64_t limit = negative ? 0x8000'0000'0000'0000 : 0x7FFF'FFFF'FFFF'FFFF;
    std::uint64_t magnitude = 0;
    bool too_large = false;
    while (is_digit(peek())) {
        unsigned digit = peek() - '0';
        if (magnitude > (limit - digit) / 10)
            too_large = true;
        else
            magnitude = magnitude * 10 + digit;
        advance();
    }
    if (is_identifier_part(peek()) || peek() == '.')
        return error_here("unexpected " + describe_character() + " in a number");
    if (too_large)
        return error_at(token.line, token.column, "integer out of range");
    token.integer = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return token;
}

// Quoted parts and #nnn codes written next to each other make one string.
FormToken FormLexer::string() {
    FormToken token = start(FormTokenKind::String);
    while (peek() == '\'' || peek() == '#') {
        auto error = peek() == '\'' ? quoted_part(token.text) : character_code(token.text);
        if (error)
            return *error;
    }
    return token;
}

// 'text', with '' for a quote, within one line.
std::optional<FormToken> FormLexer::quoted_part(std::string& out) {
    int line = m_line;
    int column = m_column;
    advance();
    for (;;) {
        if (at_end() || peek() == '\n' || peek() == '\r')
            return error_at(line, column, "unterminated string");
        if (peek() == '\'') {
            advance();
            if (peek() != '\'')
                return std::nullopt;
        }
        std::size_t length = base::well_formed_length(m_text, m_position);
        if (length == 0)
            return error_here("invalid UTF-8 in a string");
        out.append(m_text.substr(m_position, length));
        for (std::size_t i = 0; i < length; ++i)
            advance();
    }
}

// #nnn, a code point in decimal, appended as UTF-8.
std::optional<FormToken> FormLexer::character_code(std::string& out) {
    int line = m_line;
    int column = m_column;
    advance();
    if (!is_digit(peek()))
        return error_here("expected a decimal character code after '#', got " +
                          describe_character());
    std::size_t digits_start = m_position;
    char32_t code = 0;
    while (is_digit(peek())) {
        // Past the largest code point the value only has to stay too large.
        if (code <= max_code_point)
            code = code * 10 + (peek() - '0');
        advance();
    }
    if (code > max_code_point || (code >= 0xD800 && code <= 0xDFFF)) {
        auto digits = m_text.substr(digits_start, m_position - digits_start);
        return error_at(line, column, "#" + std::string(digits) + " is not a Unicode character");
    }
    base::append_utf8(out, code);
    return std::nullopt;
}

// Each run of hex digits between whitespace must hold whole bytes.
FormToken FormLexer::bytes() {
    FormToken token = start(FormTokenKind::Bytes);
    advance();
    // The block holds at most half the characters before the closing brace (or the end): the
    // bytes are written in place and the rest cut off at the end.
    const std::size_t close = std::min(m_text.find('}', m_position), m_text.size());
    token.bytes.resize((close - m_position) / 2);
    std::size_t count = 0;
    for (;;) {
        skip_whitespace();
        if (at_end())
            return error_at(token.line, token.column, "binary data has no closing '}'");
        if (peek() == '}') {
            advance();
            token.bytes.resize(count);
            return token;
        }
        if (hex_value(peek()) < 0)
            return error_here("expected a hex digit or '}' in binary data, got " +
                              describe_character());
        const int line = m_line;
        const int column = m_column;
        const std::size_t start = m_position;
        // Two digits a byte, in one pass; a digit left over makes the run odd.
        const char* const text = m_text.data();
        std::uint8_t* const first = token.bytes.data() + count;
        std::uint8_t* out = first;
        std::size_t end = start;
        if constexpr (std::endian::native == std::endian::little) {
            for (; end + 8 <= close; end += 8) {
                std::uint64_t word;
                std::memcpy(&word, text + end, sizeof word);
                const std::optional<std::uint32_t> four = four_hex_bytes(word);
                if (!four)
                    break;
                std::memcpy(out, &*four, sizeof *four);
                out += sizeof *four;
            }
        }
        for (; end + 1 < close; end += 2) {
            const int high = hex_value(text[end]);
            const int low = hex_value(text[end + 1]);
            if ((high | low) < 0)
                break;
            *out++ = static_cast<std::uint8_t>(high << 4 | low);
        }
        count += std::size_t(out - first);
        if (end < m_text.size() && hex_value(m_text[end]) >= 0)
            return error_at(line, column,
                            "odd number of hex digits (" + std::to_string(end + 1 - start) +
                                ") in binary data");
        // Hex digits are one byte each and no line break, so only the column moves.
        m_position = end;
        m_column += int(end - start);
    }
}

FormToken FormLexer::error_at(int line, int column, std::string_view message) const {
    FormToken token;
    token.kind = FormTokenKind::Error;
    token.line = line;
    token.column = column;
    token.text = located(line, column, message);
    return token;
}

FormToken FormLexer::start(FormTokenKind kind) const {
    FormToken token;
    token.kind = kind;
    token.line = m_line;
    token.column = m_column;
    return token;
}

FormToken FormLexer::error_here(std::string_view message) const {
    return error_at(m_line, m_column, message);
}

std::string FormLexer::describe_character() const {
    if (at_end())
        return "end of input";
    auto byte = static_cast<unsigned char>(peek());
    if (byte >= 0x20 && byte < 0x7F)
        return std::string{'\'', static_cast<char>(byte), '\''};
    if (std::size_t length = base::well_formed_length(m_text, m_position); length > 1)
        return "'" + std::string(m_text.substr(m_position, length)) + "'";
    constexpr char digits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// advance() for the four characters, in one loop: the indentation of every line of a
// picture's hex text passes here.
void FormLexer::skip_whitespace() {
    for (; m_position < m_text.size(); ++m_position) {
        const char c = m_text[m_position];
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_column;
        } else {
            return;
        }
    }
}

char FormLexer::peek(std::size_t ahead) const {
    return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : '\0';
}

void FormLexer::advance() {
    char c = m_text[m_position++];
    // Columns count characters, so a continuation byte of UTF-8 does not move on.
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++m_column;
    }
}

} // namespace vcl

// Text reaches the font engine as UTF-8 from anywhere, including strings cut in the middle of
// a character. Decoding must never read past the end, must not let an ill-formed sequence
// swallow the valid characters after it, and must decode every valid code point exactly.

#include "platform/base/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::u32string decoded(std::string_view text) {
    std::u32string code_points;
    base::for_each_code_point(text, [&](char32_t c) { code_points += c; });
    return code_points;
}

// The encoder of Unicode's Table 3-6, written independently of the decoder's table.
std::string encoded(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
    return bytes;
}

TEST(FontUtf8, DecodesEveryScalarValue) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        ASSERT_EQ(decoded(encoded(c)), std::u32string(1, c)) << "U+" << std::hex << unsigned(c);
    }
}

constexpr char32_t bad = base::replacement_character;

TEST(FontUtf8, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"French accents", "\xC3\xA9t\xC3\xA9 \xC3\xA0", U"été à"},
        {"embedded zero", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"lone continuation byte", "\x80z", {bad, U'z'}},
        {"lead byte cut off at the end", "a\xC3", {U'a', bad}},
        {"three-byte form cut short", "\xE2\x82z", {bad, U'z'}},
        {"four-byte form cut short", "\xF0\x9F\x98", {bad}},
        {"overlong two-byte form", "\xC0\x80", {bad, bad}},
        {"overlong three-byte form", "\xE0\x80\x80", {bad, bad, bad}},
        {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"bytes that never occur", "\xFE\xFF\xF5", {bad, bad, bad}},
        {"a new lead byte interrupts", "\xE2\xC3\xA9", {bad, U'é'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(c.bytes), c.expected) << c.name;
}

} // namespace

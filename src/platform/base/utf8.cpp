/*
 * Converts between UTF-8 bytes and code points. Decoding runs through decode_code_point: classify
 * judges the first byte and gives the range for the second, and the loop gathers the rest. The
 * other two readers wrap it, one substituting a character for failure, one measuring without
 * moving the caller's position. append_utf8 goes the other way.
 */
#include "utf8.h"

#include <cassert>

namespace base {
namespace {

struct LeadByte {
    int continuation_count; // -1: not a valid first byte
    char32_t bits;
    // The range the first continuation byte must lie in; it rules out overlong forms,
    // surrogates and code points above U+10FFFF.
    unsigned char second_low;
    unsigned char second_high;
};

// Table 3-7 of the Unicode standard, "Well-Formed UTF-8 Byte Sequences".
LeadByte classify(unsigned char byte) {
    if (byte < 0x80)
        return {0, byte, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1, char32_t(byte & 0x1F), 0x80, 0xBF};
    if (byte == 0xE0)
        return {2, char32_t(byte & 0x0F), 0xA0, 0xBF};
    // 0xED must be tested before the wider range below, which contains it: ED A0 80 would
    // otherwise decode to the surrogate U+D800.
    if (byte == 0xED)
        return {2, char32_t(byte & 0x0F), 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {2, char32_t(byte & 0x0F), 0x80, 0xBF};
    if (byte == 0xF0)
        return {3, char32_t(byte & 0x07), 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {3, char32_t(byte & 0x07), 0x80, 0xBF};
    if (byte == 0xF4)
        return {3, char32_t(byte & 0x07), 0x80, 0x8F};
    // Left over are 80 to C1 and F5 to FF.
    return {-1, 0, 0, 0};
}

} // namespace

std::optional<char32_t> decode_code_point(std::string_view text, std::size_t& position) {
    assert(position < text.size());
    // The position moves before the byte is judged, so a bad first byte is still consumed and a
    // loop over the text ends.
    LeadByte lead = classify(static_cast<unsigned char>(text[position++]));
    if (lead.continuation_count < 0)
        return std::nullopt;

    char32_t code_point = lead.bits;
    unsigned char low = lead.second_low;
    unsigned char high = lead.second_high;
    for (int i = 0; i < lead.continuation_count; ++i) {
        if (position == text.size())
            return std::nullopt;
        auto byte = static_cast<unsigned char>(text[position]);
        if (byte < low || byte > high)
            return std::nullopt; // the offending byte starts the next code point
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code_point = (code_point << 6) | (byte & 0x3F);
        ++position;
        // Only the first continuation byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return code_point;
}

char32_t next_code_point(std::string_view text, std::size_t& position) {
    return decode_code_point(text, position).value_or(replacement_character);
}

std::size_t well_formed_length(std::string_view text, std::size_t position) {
    std::size_t end = position;
    return decode_code_point(text, end) ? end - position : 0;
}

// Surrogates are not rejected here: 0xD800 is written as three bytes that decode_code_point
// refuses.
void append_utf8(std::string& out, char32_t code) {
    auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

} // namespace base

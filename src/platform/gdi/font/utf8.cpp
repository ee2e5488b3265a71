#include "utf8.h"

#include <cassert>

namespace gdi {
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
    return {-1, 0, 0, 0};
}

} // namespace

char32_t next_code_point(std::string_view text, std::size_t& position) {
    assert(position < text.size());
    LeadByte lead = classify(static_cast<unsigned char>(text[position++]));
    if (lead.continuation_count < 0)
        return replacement_character;

    char32_t code_point = lead.bits;
    unsigned char low = lead.second_low;
    unsigned char high = lead.second_high;
    for (int i = 0; i < lead.continuation_count; ++i) {
        if (position == text.size())
            return replacement_character;
        auto byte = static_cast<unsigned char>(text[position]);
        if (byte < low || byte > high)
            return replacement_character; // the offending byte starts the next code point
        code_point = (code_point << 6) | (byte & 0x3F);
        ++position;
        low = 0x80;
        high = 0xBF;
    }
    return code_point;
}

} // namespace gdi

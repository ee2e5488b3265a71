#include "hex_pairs.h"

#include <array>
#include <bit>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl {

namespace {

// The value of every byte as a hex digit, -1 for those that are not one.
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

// The characters a pass decoded, and whether it stopped at one that is not a digit.
struct Decoded {
    std::size_t characters = 0;
    bool stopped = false;
};

#if defined(__SSE2__)

// Sixteen digits at a time, the same steps as four_hex_bytes in the lanes of one register. The
// comparisons are signed, so a byte from 0x80 up is below every bound and never a digit. Returns
// how many characters were decoded: up to the first that is not a digit, in pairs, or the whole
// blocks of sixteen that text holds. A block is decoded whole, so the bytes of a block after the
// first that is not a digit are overwritten too.
Decoded decode_blocks_of_sixteen(const char* text, std::size_t length, std::uint8_t* out) {
    const __m128i case_bit = _mm_set1_epi8(0x20);
    const __m128i below_zero = _mm_set1_epi8('0' - 1);
    const __m128i past_nine = _mm_set1_epi8('9' + 1);
    const __m128i below_a = _mm_set1_epi8('a' - 1);
    const __m128i past_f = _mm_set1_epi8('f' + 1);
    const __m128i low_half = _mm_set1_epi8(0x0F);
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i low_byte = _mm_set1_epi16(0x00FF);
    std::size_t done = 0;
    for (; done + 16 <= length; done += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + done));
        const __m128i folded = _mm_or_si128(chars, case_bit);
        const __m128i digit =
            _mm_and_si128(_mm_cmpgt_epi8(chars, below_zero), _mm_cmpgt_epi8(past_nine, chars));
        const __m128i letter =
            _mm_and_si128(_mm_cmpgt_epi8(folded, below_a), _mm_cmpgt_epi8(past_f, folded));
        const unsigned is_digit = unsigned(_mm_movemask_epi8(_mm_or_si128(digit, letter)));
        const __m128i values =
            _mm_add_epi8(_mm_and_si128(chars, low_half), _mm_and_si128(letter, nine));
        // Each 16-bit lane holds a pair, the high digit in its low byte.
        const __m128i pairs = _mm_and_si128(
            _mm_or_si128(_mm_slli_epi16(values, 4), _mm_srli_epi16(values, 8)), low_byte);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done / 2),
                         _mm_packus_epi16(pairs, pairs));
        // The line's end in a description's hex text: its whole pairs are already written.
        if (is_digit != 0xFFFF)
            return {done + (unsigned(std::countr_one(is_digit)) & ~1U), true};
    }
    return {done, false};
}
#else
Decoded decode_blocks_of_sixteen(const char*, std::size_t, std::uint8_t*) {
    return {};
}
#endif

// Whole words of eight digits, where the byte order lets a word be read as the digits lie.
std::size_t decode_blocks_of_eight(const char* text, std::size_t length, std::uint8_t* out) {
    std::size_t done = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; done + 8 <= length; done += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + done, sizeof word);
            const std::optional<std::uint32_t> four = four_hex_bytes(word);
            if (!four)
                break;
            std::memcpy(out + done / 2, &*four, sizeof *four);
        }
    }
    return done;
}

} // namespace

int hex_value(char c) {
    return hex_values[static_cast<unsigned char>(c)];
}

std::size_t decode_hex_pairs(std::string_view text, std::uint8_t* out) {
    const char* const chars = text.data();
    const Decoded sixteens = decode_blocks_of_sixteen(chars, text.size(), out);
    std::size_t done = sixteens.characters;
    if (sixteens.stopped)
        return done;
    done += decode_blocks_of_eight(chars + done, text.size() - done, out + done / 2);
    for (; done + 1 < text.size(); done += 2) {
        const int high = hex_value(chars[done]);
        const int low = hex_value(chars[done + 1]);
        if ((high | low) < 0)
            break;
        out[done / 2] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return done;
}

} // namespace vcl

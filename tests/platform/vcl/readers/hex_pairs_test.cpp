// The decoding of hex digits two to a byte, which reads sixteen and eight digits at a time where
// it can: every byte value in every place of a run long enough for each width, against the
// digits' own definition, one at a time. A byte taken for a digit, or a digit refused, in any
// lane of a block would change a picture or reject a good one.

#include "platform/vcl/readers/hex_pairs.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vcl {
namespace {

std::optional<int> digit_value(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// What decode_hex_pairs must give, worked out a digit at a time.
std::vector<std::uint8_t> expected_bytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto high = digit_value(static_cast<unsigned char>(text[i]));
        const auto low = digit_value(static_cast<unsigned char>(text[i + 1]));
        if (!high || !low)
            break;
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    return bytes;
}

void expect_decoded_as_by_digit(const std::string& text, const std::string& name) {
    const std::vector<std::uint8_t> expected = expected_bytes(text);
    // One guard byte past what may be written shows a write beyond the decoded pairs.
    std::vector<std::uint8_t> out(text.size() / 2 + 1, 0xA5);
    const std::size_t decoded = decode_hex_pairs(text, out.data());
    ASSERT_EQ(decoded, expected.size() * 2) << name;
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + long(expected.size())), expected)
        << name;
    EXPECT_EQ(out.back(), 0xA5) << name;
}

// 40 digits: two blocks of sixteen, one of eight, and both cases of every letter.
const std::string digits = "0123456789abcdefABCDEF0f9a1b2c3d4e5f6A7B";

TEST(HexPairs, EveryByteInEveryPlaceIsADigitOnlyIfItIsOne) {
    for (std::size_t place = 0; place < digits.size(); ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = digits;
            text[place] = static_cast<char>(byte);
            expect_decoded_as_by_digit(text, "byte " + std::to_string(byte) + " at " +
                                                 std::to_string(place));
        }
    }
}

TEST(HexPairs, EveryLengthDecodesItsWholePairs) {
    for (std::size_t length = 0; length <= digits.size(); ++length)
        expect_decoded_as_by_digit(digits.substr(0, length), "length " + std::to_string(length));
}

} // namespace
} // namespace vcl

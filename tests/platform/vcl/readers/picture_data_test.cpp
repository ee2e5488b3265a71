// The envelope of a stored picture: the class name, then a length that must account for
// exactly the bytes that follow, before any of them reach the BMP reader.

#include "platform/vcl/readers/picture_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vcl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds an envelope by hand: one length byte, the characters of the name, then `rest` as given.
// The name must not exceed 255 characters, because the cast keeps the low eight bits. The 4-byte
// length is left to the caller as part of `rest`, which lets a case leave it out, cut it short or
// announce a size that does not match.
Bytes with_class(const std::string& name, Bytes rest) {
    Bytes data(1 + name.size());
    data[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), data.begin() + 1);
    data.insert(data.end(), rest.begin(), rest.end());
    return data;
}

TEST(PictureData, SplitsTheEnvelopeItWrote) {
    const Bytes bmp{'B', 'M', 1, 2, 3};
    Bytes data = encode_picture_data("TBitmap", bmp);
    // The length is stored low byte first: 5 bytes of bitmap give 5, 0, 0, 0.
    EXPECT_EQ(data, with_class("TBitmap", {5, 0, 0, 0, 'B', 'M', 1, 2, 3}));

    auto picture = decode_picture_data(data);
    ASSERT_FALSE(picture.is_error()) << picture.error().message;
    EXPECT_EQ(picture.value().class_name, "TBitmap");
    EXPECT_EQ(Bytes(picture.value().graphic.begin(), picture.value().graphic.end()), bmp);
    // 1 length byte, 7 characters and 4 bytes of length put the bitmap at offset 12. Equal
    // addresses show that the result points into `data`, which must therefore outlive `picture`.
    EXPECT_EQ(picture.value().graphic.data(), data.data() + 12) << "a view, not a copy";
}

TEST(PictureData, RefusesEveryMalformedEnvelope) {
    struct Case {
        const char* name;
        Bytes data;
        std::string message;
    };
    // Messages are compared whole, counts included: {7, 'T', 'B'} announces 7 characters and has 2
    // left after the length byte. The largest length, 4294967295, would wrap a 32-bit sum of
    // position and length round to a small number, so it tests the bounds check itself. A
    // backslash in a class name is expected as \x5C, which keeps it distinct from the start of an
    // escape.
    const Case cases[] = {
        {"empty", {}, "picture data: empty, expected the length of a class name"},
        {"class name past the end",
         {7, 'T', 'B'},
         "picture data: class name of 7 bytes runs past the end (2 bytes left)"},
        {"another graphic class", with_class("TIcon", {0, 0, 0, 0}),
         "picture data: unsupported graphic class 'TIcon', expected 'TBitmap'"},
        {"empty class name", with_class("", {0, 0, 0, 0}),
         "picture data: unsupported graphic class '', expected 'TBitmap'"},
        {"class name in another case", with_class("TBITMAP", {0, 0, 0, 0}),
         "picture data: unsupported graphic class 'TBITMAP', expected 'TBitmap'"},
        {"unprintable class name", with_class("T\x01\\", {0, 0, 0, 0}),
         "picture data: unsupported graphic class 'T\\x01\\x5C', expected 'TBitmap'"},
        {"no length", with_class("TBitmap", {}),
         "picture data: the 4-byte length after the class name runs past the end (0 bytes "
         "left)"},
        {"length cut short", with_class("TBitmap", {1, 0, 0}),
         "picture data: the 4-byte length after the class name runs past the end (3 bytes "
         "left)"},
        {"bitmap past the end", with_class("TBitmap", {10, 0, 0, 0, 'B', 'M', 0, 0}),
         "picture data: bitmap of 10 bytes runs past the end (4 bytes left)"},
        {"largest length", with_class("TBitmap", {0xFF, 0xFF, 0xFF, 0xFF, 'B'}),
         "picture data: bitmap of 4294967295 bytes runs past the end (1 byte left)"},
        {"bytes after the bitmap", with_class("TBitmap", {2, 0, 0, 0, 'B', 'M', 0, 0}),
         "picture data: 2 stray bytes after a bitmap of 2 bytes"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto picture = decode_picture_data(test.data);
        // `error()` is read next, so an envelope that was accepted has to stop the test here; the
        // trace names the row.
        ASSERT_TRUE(picture.is_error());
        EXPECT_EQ(picture.error().message, test.message);
    }
}

} // namespace
} // namespace vcl

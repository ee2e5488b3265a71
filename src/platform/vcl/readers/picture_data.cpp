/*
 * Takes a stored picture apart into its class name and graphic bytes, and builds the same layout
 * in the other direction. Decoding walks a shrinking span from front to back: each length is
 * compared with what is left before it is used to cut, so no step reads past the input. The first
 * check that fails ends the decoding with a message from fault. Encoding returns no error: it
 * asserts that both lengths fit their fields.
 */
#include "picture_data.h"

#include "platform/base/little_endian.h"

#include <cassert>
#include <limits>

namespace vcl {

namespace {

constexpr std::size_t length_size = 4;

ReadError fault(const std::string& message) {
    return ReadError{"picture data: " + message};
}

// Class names come from outside; bytes that would garble a message are shown as \xNN.
std::string printable(std::span<const std::uint8_t> bytes) {
    // The backslash is escaped like an unprintable byte, so an escape in the message can't be
    // mistaken for the name's own text: byte 0x0A becomes \x0A and a real backslash \x5C.
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (auto byte : bytes) {
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0xF];
        }
    }
    return text;
}

std::string bytes_left(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte left" : " bytes left");
}

} // namespace

ReadResult<PictureData> decode_picture_data(std::span<const std::uint8_t> data) {
    if (data.empty())
        return fault("empty, expected the length of a class name");
    // One byte, so 0 to 255. A length of 0 passes the bounds check and is refused by the name
    // comparison below.
    std::size_t name_length = data[0];
    auto rest = data.subspan(1);
    if (name_length > rest.size())
        return fault("class name of " + std::to_string(name_length) + " bytes runs past the end (" +
                     bytes_left(rest.size()) + ")");
    auto name = rest.first(name_length);
    rest = rest.subspan(name_length);
    if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != "TBitmap")
        return fault("unsupported graphic class '" + printable(name) + "', expected 'TBitmap'");
    if (rest.size() < length_size)
        return fault("the 4-byte length after the class name runs past the end (" +
                     bytes_left(rest.size()) + ")");
    const std::size_t graphic_length = base::u32(rest, 0);
    rest = rest.subspan(length_size);
    // Compared with what is left rather than added to an offset, so a huge length can't wrap
    // around. With 8 bytes left, a length of 10 stops here; with 12 left, the next check reports 2
    // stray bytes.
    if (graphic_length > rest.size())
        return fault("bitmap of " + std::to_string(graphic_length) + " bytes runs past the end (" +
                     bytes_left(rest.size()) + ")");
    if (graphic_length < rest.size())
        return fault(std::to_string(rest.size() - graphic_length) +
                     " stray bytes after a bitmap of " + std::to_string(graphic_length) + " bytes");
    // Both checks passed, so rest is exactly the graphic, possibly empty. The name is copied but
    // the graphic is not: the caller's bytes must outlive the result.
    return PictureData{std::string(name.begin(), name.end()), rest};
}

std::vector<std::uint8_t> encode_picture_data(std::string_view class_name,
                                              std::span<const std::uint8_t> graphic) {
    assert(class_name.size() <= std::numeric_limits<std::uint8_t>::max());
    assert(graphic.size() <= std::numeric_limits<std::uint32_t>::max());
    std::vector<std::uint8_t> data;
    data.reserve(1 + class_name.size() + length_size + graphic.size());
    data.push_back(static_cast<std::uint8_t>(class_name.size()));
    data.insert(data.end(), class_name.begin(), class_name.end());
    // Low byte first, four bytes in all, matching length_size: 110,646 is 0x0001B036 and goes out
    // as 36 B0 01 00.
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(graphic.size() >> shift));
    data.insert(data.end(), graphic.begin(), graphic.end());
    return data;
}

} // namespace vcl

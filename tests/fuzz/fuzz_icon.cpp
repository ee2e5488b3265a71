// Feeds arbitrary bytes to the icon reader and to the picture envelope's decoder, the two
// readers of binary files. What the icon reader accepts must be a picture of the size it says.

#include "platform/vcl/readers/icon_reader.h"
#include "platform/vcl/readers/picture_data.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check_size(const vcl::DecodedIcon& decoded) {
    if (decoded.width < 1 || decoded.width > 256 || decoded.height < 1 || decoded.height > 256 ||
        decoded.pixels.size() != std::size_t(decoded.width) * std::size_t(decoded.height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    for (int wanted_size : {16, 32, 256}) {
        auto icon = vcl::decode_icon(bytes, wanted_size);
        if (!icon.is_error())
            check_size(icon.value());
    }
    // Every image, as a window's icon is read: where all can be read, the choice of one can be.
    auto icons = vcl::decode_icons(bytes);
    if (!icons.is_error()) {
        for (const auto& decoded : icons.value())
            check_size(decoded);
        if (vcl::decode_icon(bytes).is_error())
            std::abort();
    }
    auto picture = vcl::decode_picture_data(bytes);
    if (!picture.is_error() &&
        picture.value().graphic.data() + picture.value().graphic.size() != data + size)
        std::abort();
    return 0;
}

/*
 * Repacks the picture's pixels as three bytes each and hands them to libpng's simplified API in
 * one call, turning the outcome into an optional message.
 */
#include "png_writer.h"

#include <cstdint>
#include <png.h>
#include <vector>

namespace snapshot {

std::optional<std::string> write_png(const Picture& picture, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(picture.pixels().size() * 3);
    // 0x00112233 becomes the bytes 11, 22, 33 in hexadecimal, the order PNG_FORMAT_RGB expects.
    for (const std::uint32_t pixel : picture.pixels()) {
        bytes.push_back(std::uint8_t(pixel >> 16));
        bytes.push_back(std::uint8_t(pixel >> 8));
        bytes.push_back(std::uint8_t(pixel));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width());
    image.height = png_uint_32(picture.height());
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are packed without padding, as the loop above
    // leaves them.
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr))
        return std::nullopt;
    // libpng keeps its reason in the image.
    std::string reason = image.message;
    png_image_free(&image);
    return reason;
}

} // namespace snapshot

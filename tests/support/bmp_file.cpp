/*
 * Decodes uncompressed 24-bit BMP bytes into an Image whose row 0 is the top one, whichever way
 * the file stores its rows. read_bmp() checks the signature, the format and the length before it
 * reads pixels; read_bmp_file() loads a whole file and passes the bytes on. Errors go through
 * fail(), which returns an empty result and records the reason if the caller gave a place for it.
 */
#include "support/bmp_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace test_support {

namespace {

std::uint32_t little_endian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    // Runs from the last byte down, since the first is the least significant: 36 30 00 00 in hex
    // gives 0x3036.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + std::size_t(i)];
    return value;
}

std::optional<Image> fail(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return std::nullopt;
}

} // namespace

std::optional<Image> read_bmp(std::span<const std::uint8_t> bytes, std::string* error) {
    // The 14-byte file header and the 40-byte info header make 54, which covers the fixed offsets
    // read below.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return fail(error, "not a BMP file");
    const std::size_t offset = little_endian(bytes, 10, 4);
    const int width = int(little_endian(bytes, 18, 4));
    // Read as signed, because a negative height marks a file stored from the top down.
    const auto raw_height = std::int32_t(little_endian(bytes, 22, 4));
    const int bits = int(little_endian(bytes, 28, 2));
    const auto compression = little_endian(bytes, 30, 4);
    if (bits != 24 || compression != 0 || width <= 0 || raw_height == 0)
        return fail(error, "not an uncompressed 24-bit BMP");
    const bool bottom_up = raw_height > 0;
    const int height = std::abs(raw_height);
    // Rounds a row up to a multiple of 4 bytes: a width of 5 takes 15, stored as 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    if (bytes.size() < offset + stride * std::size_t(height))
        return fail(error, "shorter than its header says");

    Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file of 4 rows, y = 0 is the file's row 3.
        const std::size_t row = offset + std::size_t(bottom_up ? height - 1 - y : y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = row + std::size_t(x) * 3;
            // The file holds blue, green, red, so the indexes run backwards.
            picture.set(x, y, {bytes[at + 2], bytes[at + 1], bytes[at]});
        }
    }
    return picture;
}

std::optional<Image> read_bmp_file(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(error, "cannot open " + path);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    auto picture = read_bmp(bytes, error);
    if (!picture && error)
        *error = path + ": " + *error;
    return picture;
}

} // namespace test_support

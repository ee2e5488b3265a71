/*
 * Converts an image to the bytes of a BMP file and back, and writes such bytes to disk. The
 * encoder and decoder share the size constants, and the decoder compares every header field with
 * the value the encoder puts there. A change to the header therefore has to be made in both.
 * Pixels are stored from the bottom row up, as blue, green, red.
 */
#include "bmp_file.h"

#include <array>
#include <fstream>

namespace pictures {
namespace {

// The file header takes 14 bytes and the info header 40.
constexpr std::uint32_t kHeaderBytes = 54;
// BMP rows are padded to a multiple of four bytes, and no padding is written here, so kSide * 3
// must be such a multiple. A side of 192 gives 576.
constexpr std::uint32_t kRowBytes = kSide * 3;
constexpr std::uint32_t kFileBytes = kHeaderBytes + kRowBytes * kSide;

// The lowest byte goes first: 3780 is 0x0EC4 and is stored in four bytes as C4 0E 00 00.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(std::uint8_t(value >> (8 * i)));
    }
}

// There is no bounds check, so the caller must make sure that all the bytes exist. Each byte is
// widened before the shift, which keeps the top one out of the sign bit of an int.
std::uint32_t get_le(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= std::uint32_t(in[at + std::size_t(i)]) << (8 * i);
    }
    return value;
}

} // namespace

// The image must be kSide by kSide, because the size fields come from constants while the pixel
// loops follow the image.
std::vector<std::uint8_t> encode_bmp(const Image& image) {
    std::vector<std::uint8_t> out;
    out.reserve(kFileBytes);
    out.push_back('B');
    out.push_back('M');
    put_le(out, kFileBytes, 4);
    put_le(out, 0, 4); // two reserved words
    put_le(out, kHeaderBytes, 4);
    put_le(out, 40, 4); // info header size
    put_le(out, std::uint32_t(image.width()), 4);
    put_le(out, std::uint32_t(image.height()), 4); // positive: bottom row first
    put_le(out, 1, 2);                             // planes
    put_le(out, 24, 2);                            // bits per pixel
    put_le(out, 0, 4);                             // no compression
    put_le(out, kRowBytes * kSide, 4);
    put_le(out, 3780, 4); // 96 dpi
    put_le(out, 3780, 4);
    put_le(out, 0, 4); // colours used
    put_le(out, 0, 4); // colours important
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            out.push_back(image(x, y).b);
            out.push_back(image(x, y).g);
            out.push_back(image(x, y).r);
        }
    }
    return out;
}

bool decode_bmp(const std::vector<std::uint8_t>& in, Image& image, std::string& error) {
    // Each entry holds an offset, a width in bytes and the expected value. Together they cover
    // bytes 2 to 53 without a gap.
    const std::array<std::array<std::uint32_t, 3>, 15> fields{{{2, 4, kFileBytes},
                                                               {6, 2, 0},
                                                               {8, 2, 0},
                                                               {10, 4, kHeaderBytes},
                                                               {14, 4, 40},
                                                               {18, 4, kSide},
                                                               {22, 4, kSide},
                                                               {26, 2, 1},
                                                               {28, 2, 24},
                                                               {30, 4, 0},
                                                               {34, 4, kRowBytes * kSide},
                                                               {38, 4, 3780},
                                                               {42, 4, 3780},
                                                               {46, 4, 0},
                                                               {50, 4, 0}}};
    // The size is tested first, which makes the reads of the signature, the header and the pixels
    // below stay in range.
    if (in.size() != kFileBytes || in[0] != 'B' || in[1] != 'M') {
        error = "not a " + std::to_string(kFileBytes) + " byte BMP file";
        return false;
    }
    for (const auto& [at, bytes, expected] : fields) {
        if (get_le(in, at, int(bytes)) != expected) {
            error = "header field at byte " + std::to_string(at) + " is " +
                    std::to_string(get_le(in, at, int(bytes))) + ", expected " +
                    std::to_string(expected);
            return false;
        }
    }
    // Pixels are stored only after the whole header has matched, so a rejected file leaves the
    // image as it was. The image must already have kSide columns and rows.
    std::size_t at = kHeaderBytes;
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; ++x, at += 3) {
            image(x, y) = Rgb{in[at + 2], in[at + 1], in[at]};
        }
    }
    return true;
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode stops Windows from turning each byte 0x0A into two. An existing file is
    // replaced; if opening fails, the write does nothing and the result is false.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace pictures

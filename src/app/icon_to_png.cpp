// icon_to_png: renders the image of an icon file nearest 32 by 32 pixels as a PNG file, with
// its transparency, for the desktop's menus.
//
//   icon_to_png ICON.ico OUTPUT.png

#include "platform/vcl/readers/icon_reader.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <png.h>
#include <vector>

namespace {

struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool write_png(const char* path, const vcl::DecodedIcon& icon) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info stops the test before png_jmpbuf could touch a null png. After that, libpng
    // reports an error in the calls below by jumping back here, where setjmp then returns nonzero
    // and the structures are released.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(icon.width), png_uint_32(icon.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Four bytes a pixel, matching 8 bits for each of the four channels in the header: 32 pixels
    // take 128 bytes. The one buffer is refilled for each row.
    std::vector<png_byte> row(std::size_t(icon.width) * 4);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            std::uint32_t argb = icon.pixels[std::size_t(y * icon.width + x)];
            png_byte* rgba = &row[std::size_t(x) * 4];
            // Each pixel is packed with alpha in its top byte, and the cast keeps the low 8 bits
            // of the shifted value: 0x80FF4000 is written as FF, 40, 00, 80.
            rgba[0] = png_byte(argb >> 16);
            rgba[1] = png_byte(argb >> 8);
            rgba[2] = png_byte(argb);
            rgba[3] = png_byte(argb >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: icon_to_png ICON.ico OUTPUT.png\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // A file that cannot be opened gives no bytes, and decode_icon is handed the empty vector.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto icon = vcl::decode_icon(bytes);
    if (icon.is_error()) {
        std::cerr << "icon_to_png: " << argv[1] << ": " << icon.error().message << '\n';
        return 1;
    }
    if (!write_png(argv[2], icon.value())) {
        std::cerr << "icon_to_png: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

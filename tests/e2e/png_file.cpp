/*
 * Turns an image into an 8-bit RGB PNG through libpng and chooses where a failing test's picture
 * is kept. save_artifact() builds the path from the environment and a cleaned name, then leaves
 * the writing to write_png(), whose false it turns into an empty path.
 */
#include "png_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <png.h>
#include <vector>

namespace e2e {

bool write_png(const Image& image, const std::string& path) {
    if (image.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here with a non-zero value. The block is then left
    // with `written` still false, and the clean-up below runs as usual.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(std::size_t(image.width()) * 3);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const Rgb colour = image.at(x, y);
                // Three bytes a pixel: the pixel at x = 2 fills bytes 6, 7 and 8.
                row[std::size_t(x) * 3] = colour.r;
                row[std::size_t(x) * 3 + 1] = colour.g;
                row[std::size_t(x) * 3 + 2] = colour.b;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose() comes first so that the file is closed even after a failed write; it also flushes,
    // so a full disk can still turn success into false.
    return std::fclose(file) == 0 && written;
}

std::string save_artifact(const Image& image, const std::string& name) {
    const char* folder = std::getenv("E2E_ARTIFACTS_DIR");
    if (!folder || !*folder)
        return "";
    // A folder that could not be made shows up as a failed fopen() in write_png().
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string safe = name;
    // A slash would name a subfolder: "Suite.Test/0" becomes "Suite.Test_0".
    for (char& c : safe) {
        if (c == '/' || c == ' ')
            c = '_';
    }
    const std::string path = std::string(folder) + "/" + safe + ".png";
    return write_png(image, path) ? path : "";
}

} // namespace e2e

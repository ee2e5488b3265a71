// font_sample: one line of text as the graphics layer's font engine draws it, written as a PNG
// picture, for looking at glyph shapes, hinting and spacing without running the program.
//
//   font_sample OUTPUT.png [TEXT]
//
// TEXT (UTF-8) defaults to the radio group's caption, the program's longest, in its font:
// Arial bold italic with a 19-pixel character height, black on light grey, with a margin of
// 6 pixels across and 3 down. Exit codes: 0 written, 1 no font or the file failed, 2 bad
// arguments.

#include "platform/gdi/font/face_finder.h"
#include "snapshot/png_writer.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t light_grey = 0x00F0F0F0;
constexpr std::uint32_t black = 0x00000000;
constexpr int margin_x = 6;
constexpr int margin_y = 3;

LOGFONT caption_font() {
    LOGFONT font{};
    font.lfHeight = -19;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    return font;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: font_sample OUTPUT.png [TEXT]\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string text = argc == 3 ? argv[2] : "Opérations à effectuer dans l'ordre";

    const auto face = gdi::open_face(caption_font());
    if (!face) {
        std::cerr << "font_sample: " << gdi::face_error() << '\n';
        return 1;
    }
    const int width = face->extent(text).cx + 2 * margin_x;
    const int height = int(face->metrics().tmHeight) + 2 * margin_y;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), light_grey);
    const gdi::PixelView view{reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4,
                              gdi::PixelFormat::Rgb32, width, height};
    if (!face->draw(view, RECT{0, 0, width, height}, margin_x, margin_y, text, black)) {
        std::cerr << "font_sample: the glyph cache could not grow\n";
        return 1;
    }

    snapshot::Picture picture({width, height});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.set({x, y}, pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    }
    if (const auto failure = snapshot::write_png(picture, output)) {
        std::cerr << "font_sample: " << output << ": " << *failure << '\n';
        return 1;
    }
    std::cout << "wrote " << output << " (" << width << " by " << height << ")\n";
    return 0;
}

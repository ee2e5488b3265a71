// What the four result panes must show after a series of steps, worked out by the model of the
// panes from A and Fond as the page showed them, for the browser tests to compare the page
// with. Run under node, with the host's files as its own:
//
//   expected_panes WIDTH HEIGHT A.rgb FOND.rgb STEPS FOLDER
//
// A.rgb and FOND.rgb hold WIDTH × HEIGHT pixels, three bytes each (red, green, blue), rows top
// first; STEPS is the steps in the order chosen, as in 3,1,2 (empty for none). FOLDER gets
// paneN.rgb in the same form for each result pane N that holds a picture, none for an empty one.

#include "support/pane_model.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using test_support::Image;
using test_support::PictureRef;
using test_support::Rgb;

// The window-text colour of the standard scheme, which the browser build keeps.
constexpr Rgb window_text = test_support::black;

bool read_image(const std::string& path, int width, int height, Image& image) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.size() != std::size_t(width) * std::size_t(height) * 3)
        return false;
    image = Image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            image.set(x, y,
                      {std::uint8_t(bytes[at]), std::uint8_t(bytes[at + 1]),
                       std::uint8_t(bytes[at + 2])});
        }
    }
    return true;
}

bool write_image(const std::string& path, const Image& image) {
    std::ofstream file(path, std::ios::binary);
    for (const Rgb pixel : image.pixels()) {
        const char bytes[] = {char(pixel.r), char(pixel.g), char(pixel.b)};
        file.write(bytes, 3);
    }
    return bool(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: expected_panes WIDTH HEIGHT A.rgb FOND.rgb STEPS FOLDER\n";
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    Image a_image;
    Image fond_image;
    if (width <= 0 || height <= 0 || !read_image(argv[3], width, height, a_image) ||
        !read_image(argv[4], width, height, fond_image)) {
        std::cerr << "expected_panes: cannot read A and Fond at " << width << " by " << height
                  << '\n';
        return 1;
    }
    const PictureRef a = test_support::intern(std::move(a_image));
    const PictureRef fond = test_support::intern(std::move(fond_image));

    // The steps as the handler runs them: each fills its own pane from what the panes hold
    // and empties the panes of the later steps.
    std::array<PictureRef, 4> panes;
    std::istringstream steps(argv[5]);
    for (std::string step; std::getline(steps, step, ',');) {
        const int number = std::atoi(step.c_str());
        switch (number) {
        case 1:
            panes[0] = test_support::mask_of(*a);
            break;
        case 2:
            panes[1] = test_support::cut_hole(*fond, panes[0].get(), window_text);
            break;
        case 3:
            panes[2] = test_support::prepare_picture(*a, panes[0].get(), window_text);
            break;
        case 4:
            panes[3] = test_support::fill_hole(panes[1].get(), panes[2].get(), window_text);
            break;
        default:
            std::cerr << "expected_panes: no step " << step << '\n';
            return 2;
        }
        for (int later = number; later < 4; ++later)
            panes[std::size_t(later)] = nullptr;
    }
    for (std::size_t n = 0; n < panes.size(); ++n) {
        if (!panes[n])
            continue;
        const std::string path = std::string(argv[6]) + "/pane" + std::to_string(n + 1) + ".rgb";
        if (!write_image(path, test_support::shown(*panes[n], window_text))) {
            std::cerr << "expected_panes: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}

// make_icon: draws the program icon and writes it as an icon file, or larger as a PNG file.
//
//   make_icon OUTPUT.ico               writes the icon
//   make_icon --check FILE.ico         fails unless FILE.ico is what it would write
//   make_icon --png SIZE OUTPUT.png    draws it anew at SIZE by SIZE pixels, in true colour
//   make_icon --window-icons OUT.ico   draws it anew at each size of window_icon_sizes, in
//                                      true colour with alpha, as one icon file of as many
//                                      images: the pictures the window offers the desktop
//
// The icon is the demo's own picture in small: a marble at sign with a drop shadow on a teal
// tile, the tile's rounded corners transparent. One image, 32 by 32 pixels in the standard 16
// colours, with its transparency mask. Shapes are sampled on a 4 by 4 grid in each pixel, and
// the coverage picks the colour: the edges of the sign in silver soften it on the tile.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <png.h>
#include <string>
#include <vector>

namespace {

constexpr int side = 32;
constexpr int samples = 4; // a side of the grid of samples within one pixel

// The standard 16-colour palette, in the order of its indices.
constexpr std::array<std::uint32_t, 16> palette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
enum Colour : std::uint8_t { Black = 0, Teal = 6, Silver = 7, White = 15 };

struct Pixel {
    std::uint8_t colour = Black;
    bool transparent = true;
};

using Image = std::array<std::array<Pixel, side>, side>; // [y][x], rows from the top

// Shapes are tested at sample points, in pixels from the top left corner. They use only +, -,
// *, / and floor, which IEEE arithmetic rounds the same way everywhere, so every machine writes
// the same bytes.
struct Point {
    double x;
    double y;
};

using Shape = bool (*)(Point);

double squared(double value) {
    return value * value;
}

bool in_ring(Point p, Point centre, double inner, double outer) {
    double d2 = squared(p.x - centre.x) + squared(p.y - centre.y);
    return d2 >= squared(inner) && d2 <= squared(outer);
}

bool in_box(Point p, double left, double top, double right, double bottom) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

bool in_rounded_square(Point p, double left, double right, double radius) {
    // Within radius of the nearest point of the square shrunk by radius.
    Point nearest{std::clamp(p.x, left + radius, right - radius),
                  std::clamp(p.y, left + radius, right - radius)};
    return in_ring(p, nearest, 0, radius);
}

bool in_tile(Point p) {
    return in_rounded_square(p, 1, 31, 6);
}
bool in_tile_inside(Point p) {
    return in_rounded_square(p, 2, 30, 5);
}

// The ring is open below its right end, where the stem of the a curls out to meet it.
bool in_at_sign(Point p) {
    constexpr Point centre{16, 16};
    double dx = p.x - centre.x;
    double dy = p.y - centre.y;
    bool in_gap = dy > 1.5 && dy < 1.4 * dx;
    bool ring = in_ring(p, centre, 9.5, 12.5) && !in_gap;
    bool bowl = in_ring(p, {15, 16}, 2.5, 5.5);
    bool stem = in_box(p, 17.5, 10.5, 20.5, 17.5);
    bool curl = in_ring(p, {23, 17.5}, 2.5, 5.5) && p.y >= 17.5;
    return ring || bowl || stem || curl;
}

bool in_shadow(Point p) {
    return in_at_sign({p.x - 1.5, p.y - 1.5});
}

// Veins of silver through the white, along a family of gently bent lines.
bool in_vein(Point p) {
    double t = 0.8 * p.x + 0.55 * p.y + 0.02 * squared(p.x - 10) - 0.015 * squared(p.y - 22);
    return t - 8 * std::floor(t / 8) < 0.9;
}

// How many of the pixel's samples lie in the shape, out of samples * samples.
int coverage(int x, int y, Shape shape) {
    int inside = 0;
    for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx)
            inside += shape({x + (sx + 0.5) / samples, y + (sy + 0.5) / samples});
    }
    return inside;
}

constexpr int half = samples * samples / 2;

Pixel pixel_at(int x, int y) {
    if (coverage(x, y, in_tile) < half)
        return Pixel{};
    if (coverage(x, y, in_tile_inside) < half)
        return Pixel{Black, false};
    int glyph = coverage(x, y, in_at_sign);
    if (glyph > 5 * samples * samples / 8)
        return Pixel{in_vein({x + 0.5, y + 0.5}) ? Silver : White, false};
    if (glyph > samples * samples / 4)
        return Pixel{Silver, false};
    if (coverage(x, y, in_shadow) >= half)
        return Pixel{Black, false};
    return Pixel{Teal, false};
}

Image draw() {
    Image image;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image[y][x] = pixel_at(x, y);
    }
    return image;
}

// The menus' icons, drawn from the same shapes at their own size rather than enlarged from
// the 32-pixel one: each sample takes the colour of the part it falls in, a pixel is the mean
// of its samples, and its opacity the share of them on the tile.
constexpr int smooth_samples = 8;

std::optional<std::uint32_t> true_colour_at(Point p) {
    if (!in_tile(p))
        return std::nullopt;
    if (!in_tile_inside(p))
        return palette[Black];
    if (in_at_sign(p))
        return palette[in_vein(p) ? Silver : White];
    return palette[in_shadow(p) ? Black : Teal];
}

// Rows from the top, each pixel red, green, blue and alpha, not premultiplied.
std::vector<std::uint8_t> draw_true_colour(int size) {
    const double unit = double(side) / size; // icon units a pixel
    constexpr unsigned all = smooth_samples * smooth_samples;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(size) * std::size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<unsigned, 3> sums{};
            unsigned covered = 0;
            for (int sy = 0; sy < smooth_samples; ++sy) {
                for (int sx = 0; sx < smooth_samples; ++sx) {
                    auto colour = true_colour_at({(x + (sx + 0.5) / smooth_samples) * unit,
                                                  (y + (sy + 0.5) / smooth_samples) * unit});
                    if (!colour)
                        continue;
                    ++covered;
                    sums[0] += *colour >> 16 & 0xFF;
                    sums[1] += *colour >> 8 & 0xFF;
                    sums[2] += *colour & 0xFF;
                }
            }
            for (unsigned sum : sums)
                rgba.push_back(std::uint8_t(covered ? (sum + covered / 2) / covered : 0));
            rgba.push_back(std::uint8_t((covered * 255 + all / 2) / all));
        }
    }
    return rgba;
}

// The sizes desktops pick from for a window's icon, as for the menus' icons (packaging/).
constexpr std::array<int, 6> window_icon_sizes{16, 32, 48, 64, 128, 256};

bool write_png(const std::string& path, int size) {
    auto rgba = draw_true_colour(size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
    png_image_free(&image);
    return written;
}

std::optional<int> parse_size(const std::string& text) {
    int size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc{} || end != text.data() + text.size() || size < 1 || size > 1024)
        return std::nullopt;
    return size;
}

void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

constexpr std::uint32_t info_size = 40;
constexpr std::uint32_t colour_stride = (side * 4 + 31) / 32 * 4;
constexpr std::uint32_t mask_stride = (side + 31) / 32 * 4;
constexpr std::uint32_t bitmap_size = (colour_stride + mask_stride) * side;
static_assert(colour_stride == side / 2 && mask_stride == side / 8, "rows need no padding");
constexpr std::uint32_t image_size = info_size + 4 * palette.size() + bitmap_size;
constexpr std::uint32_t directory_size = 6 + 16;

// ICONDIR and its one ICONDIRENTRY.
void put_directory(std::vector<std::uint8_t>& out) {
    put16(out, 0); // reserved
    put16(out, 1); // an icon
    put16(out, 1); // one image
    out.push_back(side);
    out.push_back(side);
    out.push_back(palette.size());
    out.push_back(0);
    put16(out, 1); // planes
    put16(out, 4); // bits per pixel
    put32(out, image_size);
    put32(out, directory_size);
}

// A BITMAPINFOHEADER whose height counts the colour bitmap and the mask together, then the
// colour table as blue, green, red, 0.
void put_image_header(std::vector<std::uint8_t>& out) {
    put32(out, info_size);
    put32(out, side);
    put32(out, 2 * side);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0); // uncompressed
    put32(out, bitmap_size);
    put32(out, 0); // no preferred resolution
    put32(out, 0);
    put32(out, 0); // every colour of the table is used
    put32(out, 0);
    for (auto rgb : palette) {
        out.push_back(rgb & 0xFF);
        out.push_back((rgb >> 8) & 0xFF);
        out.push_back((rgb >> 16) & 0xFF);
        out.push_back(0);
    }
}

// The 4-bit colour rows, then the 1-bit mask rows, both from the bottom up; at 32 pixels a
// row, neither needs padding to its 4 bytes.
void put_rows(std::vector<std::uint8_t>& out, const Image& image) {
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 2)
            out.push_back(
                static_cast<std::uint8_t>(image[y][x].colour << 4 | image[y][x + 1].colour));
    }
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 8) {
            std::uint8_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = static_cast<std::uint8_t>(bits << 1 | image[y][x + i].transparent);
            out.push_back(bits);
        }
    }
}

// One image of 32 bits: its header, the rows as blue, green, red and alpha, then the mask, 1
// where alpha is 0, both from the bottom up; the mask's rows padded to 4 bytes.
std::vector<std::uint8_t> true_colour_image(int size) {
    const auto rgba = draw_true_colour(size);
    const auto side_bytes = std::uint32_t(size);
    const std::uint32_t stride = (side_bytes + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    put32(out, info_size);
    put32(out, side_bytes);
    put32(out, 2 * side_bytes);
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // uncompressed
    put32(out, (side_bytes * 4 + stride) * side_bytes);
    for (int i = 0; i < 4; ++i)
        put32(out, 0); // no preferred resolution, no colour table
    auto at = [&](int x, int y) { return rgba.begin() + (std::ptrdiff_t(y) * size + x) * 4; };
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            auto pixel = at(x, y);
            out.insert(out.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < size; ++x) {
            if (at(x, y)[3] == 0)
                row[std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> encode_window_icons() {
    std::vector<std::vector<std::uint8_t>> images;
    for (int size : window_icon_sizes)
        images.push_back(true_colour_image(size));
    std::vector<std::uint8_t> out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon
    put16(out, static_cast<unsigned>(images.size()));
    auto offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto side = static_cast<std::uint8_t>(window_icon_sizes[i] % 256); // 0 is 256
        out.insert(out.end(), {side, side, 0, 0});
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, std::uint32_t(images[i].size()));
        put32(out, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return bool(out.flush());
}

std::vector<std::uint8_t> encode(const Image& image) {
    std::vector<std::uint8_t> out;
    put_directory(out);
    put_image_header(out);
    put_rows(out, image);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool check = arguments.size() == 2 && arguments[0] == "--check";
    bool png = arguments.size() == 3 && arguments[0] == "--png";
    bool window_icons = arguments.size() == 2 && arguments[0] == "--window-icons";
    if (arguments.size() != 1 && !check && !png && !window_icons) {
        std::cerr << "usage: make_icon OUTPUT.ico | make_icon --check FILE.ico"
                     " | make_icon --png SIZE OUTPUT.png | make_icon --window-icons OUTPUT.ico\n";
        return 2;
    }
    if (window_icons) {
        if (!write_file(arguments[1], encode_window_icons())) {
            std::cerr << "make_icon: cannot write " << arguments[1] << "\n";
            return 1;
        }
        return 0;
    }
    if (png) {
        auto size = parse_size(arguments[1]);
        if (!size) {
            std::cerr << "make_icon: the size must be a whole number from 1 to 1024, not "
                      << arguments[1] << "\n";
            return 2;
        }
        if (!write_png(arguments[2], *size)) {
            std::cerr << "make_icon: cannot write " << arguments[2] << "\n";
            return 1;
        }
        return 0;
    }
    auto icon = encode(draw());
    if (check) {
        std::ifstream in(arguments[1], std::ios::binary);
        std::vector<std::uint8_t> existing(std::istreambuf_iterator<char>(in), {});
        if (existing != icon) {
            std::cerr << "make_icon: " << arguments[1] << " is not the icon make_icon draws\n";
            return 1;
        }
        return 0;
    }
    if (!write_file(arguments[0], icon)) {
        std::cerr << "make_icon: cannot write " << arguments[0] << "\n";
        return 1;
    }
    return 0;
}

/*
 * Formats colours, points and rectangles for messages and implements the image's storage, one
 * row-major vector that index() addresses for both reading and writing. cropped() relies on
 * Rect::intersected() to assert that the area lies inside the image, then copies it pixel by
 * pixel.
 */
#include "support/image.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace test_support {

std::string to_string(Rgb colour) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.r, colour.g, colour.b);
    return text;
}

bool is_dark(Rgb colour) {
    return colour.r < 96 && colour.g < 96 && colour.b < 96;
}

Rect Rect::intersected(const Rect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int r = std::min(right(), other.right());
    const int b = std::min(bottom(), other.bottom());
    // Rectangles that only touch count as apart and give zero size. An overlap example: 10x10 at
    // (0, 0) and 10x10 at (6, 4) give 4x6 at (6, 4).
    if (r <= left || b <= top)
        return {left, top, 0, 0};
    return {left, top, r - left, b - top};
}

std::string to_string(Point p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string to_string(const Rect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " +
           to_string(Point{r.x, r.y});
}

Image::Image(int width, int height, Rgb fill)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * std::size_t(height), fill) {}

Image::Image(int width, int height, std::vector<Rgb> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    assert(m_pixels.size() == std::size_t(width) * std::size_t(height));
}

Image Image::cropped(const Rect& area) const {
    assert(rect().intersected(area) == area);
    Image part(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            part.set(x, y, at(area.x + x, area.y + y));
    }
    return part;
}

std::size_t Image::index(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < m_width && y < m_height);
    // In an image 10 wide, (3, 2) is element 2 * 10 + 3 = 23.
    return std::size_t(y) * std::size_t(m_width) + std::size_t(x);
}

} // namespace test_support

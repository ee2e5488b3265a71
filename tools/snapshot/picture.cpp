/*
 * Keeps the pixels in one row-by-row vector that at() and set() reach through index(). Cropping
 * and zooming leave the source alone and fill a new picture point by point.
 */
#include "picture.h"

#include <cassert>

namespace snapshot {

// Widening before the product keeps a large size from overflowing int; the pixels start as 0,
// black.
Picture::Picture(ui::Size size)
    : m_size(size), m_pixels(std::size_t(size.width) * std::size_t(size.height)) {
    assert(size.width >= 0 && size.height >= 0);
}

// With a width of 10, point (3,2) is element 2 * 10 + 3 = 23.
std::size_t Picture::index(ui::Point p) const {
    assert(ui::Rect::at({}, m_size).contains(p));
    return std::size_t(p.y) * std::size_t(m_size.width) + std::size_t(p.x);
}

std::uint32_t Picture::at(ui::Point p) const {
    return m_pixels[index(p)];
}

void Picture::set(ui::Point p, std::uint32_t pixel) {
    m_pixels[index(p)] = pixel;
}

Picture Picture::cropped(const ui::Rect& rect) const {
    assert(ui::Rect::at({}, m_size).contains(rect));
    Picture part(rect.size());
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x)
            part.set({x, y}, at({rect.x + x, rect.y + y}));
    }
    return part;
}

Picture Picture::zoomed(int factor) const {
    assert(factor >= 1);
    Picture large({m_size.width * factor, m_size.height * factor});
    // Integer division repeats the pixels: at factor 3, columns 0 to 2 read source column 0 and 3
    // to 5 read column 1.
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x)
            large.set({x, y}, at({x / factor, y / factor}));
    }
    return large;
}

} // namespace snapshot

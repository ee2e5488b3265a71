/*
 * Works out the four expected panes in one walk over A. per_pixel asks is_background about each
 * pixel and hands the answer to the pane's own lambda, which picks the colour.
 */
#include "compositing.h"

#include <cassert>

namespace e2e {

namespace {

template <typename Pixel>
Image per_pixel(const Image& a, Pixel pixel) {
    Image result(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            result.set(x, y, pixel(x, y, is_background(a, x, y)));
    }
    return result;
}

} // namespace

bool is_background(const Image& a, int x, int y) {
    // The match is exact, so pixel (0, 0) is itself background in any picture.
    return a.at(x, y) == a.at(0, 0);
}

Image mask_pane(const Image& a) {
    return per_pixel(a, [](int, int, bool background) { return background ? white : black; });
}

Image cut_pane(const Image& a, const Image& fond) {
    // fond is read at A's coordinates, so the two pictures must share one rectangle.
    assert(a.rect() == fond.rect());
    return per_pixel(
        a, [&](int x, int y, bool background) { return background ? fond.at(x, y) : black; });
}

Image prepared_pane(const Image& a) {
    return per_pixel(
        a, [&](int x, int y, bool background) { return background ? black : a.at(x, y); });
}

Image composite_pane(const Image& a, const Image& fond) {
    assert(a.rect() == fond.rect());
    return per_pixel(
        a, [&](int x, int y, bool background) { return background ? fond.at(x, y) : a.at(x, y); });
}

} // namespace e2e

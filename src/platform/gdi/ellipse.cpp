// Antialiased ellipses for drawn controls such as radio-button marks. A pixel's coverage is
// the exact area of the pixel inside the ellipse, so edges are as smooth as 8-bit channels
// allow and the shape keeps every symmetry of the ellipse; the colour is blended by coverage.
// On a 1-bit bitmap a pixel at least half covered takes the colour's bit.

#include "colour.h"
#include "device_context.h"
#include "extensions.h"
#include "rows.h"

#include <algorithm>
#include <cmath>

using namespace gdi::detail;

namespace {

// The area of the unit disc between the axes and the point (x, y), signed like x × y: the
// disc's part of the rectangle [0, x] × [0, y]. For x, y >= 0 it is x y while the corner is
// inside the disc; otherwise the columns up to u0 = sqrt(1 - y²) are full and the rest end
// on the circle, whose integral is F(u) = (u sqrt(1 - u²) + asin u) / 2.
double corner_area(double x, double y) {
    const double sign = (x < 0) != (y < 0) ? -1 : 1;
    x = std::min(std::abs(x), 1.0);
    y = std::min(std::abs(y), 1.0);
    if (x * x + y * y <= 1)
        return sign * x * y;
    const auto integral = [](double u) { return (u * std::sqrt(1 - u * u) + std::asin(u)) / 2; };
    const double u0 = std::sqrt(1 - y * y);
    return sign * (u0 * y + integral(x) - integral(u0));
}

// An ellipse in device pixel coordinates, pixel (x, y) being the square [x, x + 1) × [y, y + 1).
struct Ellipse {
    double cx;
    double cy;
    double rx;
    double ry;

    [[nodiscard]] Ellipse inset(double by) const { return {cx, cy, rx - by, ry - by}; }

    // The part of the pixel inside the ellipse, from 0 to 1: the pixel scaled into the unit
    // disc's space, where the area of a rectangle is the sum of its corners' signed areas.
    [[nodiscard]] double coverage(int x, int y) const {
        if (rx <= 0 || ry <= 0)
            return 0;
        const double left = (x - cx) / rx;
        const double right = (x + 1 - cx) / rx;
        const double top = (y - cy) / ry;
        const double bottom = (y + 1 - cy) / ry;
        const double area = corner_area(right, bottom) - corner_area(left, bottom) -
                            corner_area(right, top) + corner_area(left, top);
        return std::clamp(area * rx * ry, 0.0, 1.0);
    }
};

std::uint32_t blend(std::uint32_t from, std::uint32_t to, double coverage) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        result |= std::uint32_t(std::lround(a + (b - a) * coverage)) << shift;
    }
    return result;
}

// Paints the pixels of the rectangle's inscribed ellipse with `coverage(x, y)`, clipped.
template <class Coverage>
BOOL paint(HDC dc, const RECT& rect, COLORREF colour, Coverage coverage_at) {
    const std::optional<Target> target = target_of(dc);
    if (!target)
        return FALSE;
    const Box box = Box::from(rect).translated(target->origin_x, target->origin_y);
    const Box area = box.intersected(target->clip);
    if (area.empty())
        return TRUE;
    const Ellipse ellipse{double(box.left + box.right) / 2, double(box.top + box.bottom) / 2,
                          double(box.width()) / 2, double(box.height()) / 2};
    const gdi::PixelView& pixels = target->pixels;
    const std::uint32_t pixel = pixel_in(pixels.format, colour);
    for (auto y = int(area.top); y < int(area.bottom); ++y) {
        for (auto x = int(area.left); x < int(area.right); ++x) {
            const double coverage = coverage_at(ellipse, x, y);
            if (coverage <= 0)
                continue;
            if (pixels.format == gdi::PixelFormat::Mono1) {
                if (coverage >= 0.5)
                    set_bit_at(pixels.row(y), x, pixel != 0);
            } else {
                std::uint32_t& d = pixels.row32(y)[x];
                d = blend(d, pixel, std::min(coverage, 1.0));
            }
        }
    }
    return TRUE;
}

} // namespace

namespace gdi {

BOOL fill_ellipse(HDC dc, const RECT& rect, COLORREF colour) {
    return paint(dc, rect, colour, [](const Ellipse& e, int x, int y) { return e.coverage(x, y); });
}

// The stroke lies inside the rectangle: its outer edge is the inscribed ellipse and its inner
// edge the same ellipse inset by the line width.
BOOL stroke_ellipse(HDC dc, const RECT& rect, COLORREF colour, float line_width) {
    if (!(line_width > 0))
        return FALSE;
    return paint(dc, rect, colour, [line_width](const Ellipse& e, int x, int y) {
        return e.coverage(x, y) - e.inset(line_width).coverage(x, y);
    });
}

} // namespace gdi

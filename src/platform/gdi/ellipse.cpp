// Antialiased ellipses for drawn controls such as radio-button marks. A pixel's coverage is
// the exact area of the pixel inside the ellipse, so edges are as smooth as 8-bit channels
// allow and the shape keeps every symmetry of the ellipse; the colour is blended by coverage.
// On a 1-bit bitmap a pixel at least half covered takes the colour's bit.

#include "antialiased.h"
#include "blend.h"
#include "colour.h"
#include "device_context.h"
#include "rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace gdi;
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

// The coverage of every pixel of a w × h rectangle's inscribed ellipse, or of its stroke when
// line_width > 0, row by row from the rectangle's top left pixel. The exact-area coverage costs
// a few square roots and arcsines per pixel, and a drawn control paints the same few sizes of
// mark again on every repaint, so the grids of the last few sizes are kept. Coordinates are
// taken relative to the rectangle: x - cx is the same exact double either way, so the values
// are identical to those computed in device coordinates.
//
// A repaint also lays the same colour over the same background, so each row keeps its last
// blend, made across all of its covered pixels: the pixels it found, the colour and the pixels
// that made. A row that finds the same pixels under the same colour takes what it made then.
struct CoverageGrid {
    struct Row {
        int first = 0; // the covered pixels, [first, last)
        int last = 0;
        bool remembered = false;
        std::uint32_t colour = 0;
    };

    std::int64_t width = 0;
    std::int64_t height = 0;
    float line_width = 0;
    std::vector<double> coverage;
    std::vector<Row> rows;
    std::vector<std::uint32_t> found; // per pixel, in the rows remembered
    std::vector<std::uint32_t> made;

    void fill(const Ellipse& outer, const Ellipse& inner) {
        const auto cells = std::size_t(width * height);
        coverage.assign(cells, 0.0);
        found.assign(cells, 0);
        made.assign(cells, 0);
        rows.assign(std::size_t(height), Row{});
        std::size_t at = 0;
        for (int y = 0; y < int(height); ++y) {
            Row& row = rows[std::size_t(y)];
            row.first = int(width);
            for (int x = 0; x < int(width); ++x, ++at) {
                coverage[at] = line_width > 0 ? outer.coverage(x, y) - inner.coverage(x, y)
                                              : outer.coverage(x, y);
                if (coverage[at] > 0) {
                    row.first = std::min(row.first, x);
                    row.last = x + 1;
                }
            }
        }
    }

    // Columns [left, right) of row y of the grid over a row of pixels, column 0 at pixel x0.
    void blend_row(std::uint32_t* pixels, std::int64_t x0, int y, int left, int right,
                   std::uint32_t pixel) {
        Row& row = rows[std::size_t(y)];
        left = std::max(left, row.first);
        right = std::min(right, row.last);
        if (left >= right)
            return;
        const std::size_t at = std::size_t(y) * std::size_t(width);
        const auto bytes = std::size_t(row.last - row.first) * sizeof(std::uint32_t);
        const bool whole = left == row.first && right == row.last;
        std::uint32_t* const start = pixels + (x0 + left); // column `left`
        if (whole && row.remembered && row.colour == pixel &&
            std::memcmp(start, &found[at + std::size_t(left)], bytes) == 0) {
            std::memcpy(start, &made[at + std::size_t(left)], bytes);
            return;
        }
        if (whole)
            std::memcpy(&found[at + std::size_t(left)], start, bytes);
        std::uint32_t* out = start;
        for (int x = left; x < right; ++x, ++out) {
            const double c = coverage[at + std::size_t(x)];
            if (c >= 1)
                *out = pixel;
            else if (c > 0)
                *out = blend(*out, pixel, c);
        }
        if (whole) {
            std::memcpy(&made[at + std::size_t(left)], start, bytes);
            row.remembered = true;
            row.colour = pixel;
        }
    }
};

class CoverageGrids {
public:
    // Grids above this many pixels are not kept; a large ellipse is mostly clipped or rare.
    static constexpr std::int64_t max_pixels = 128 * 128;

    CoverageGrid& grid(std::int64_t width, std::int64_t height, float line_width) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            CoverageGrid& slot = slots_[i];
            if (slot.width == width && slot.height == height && slot.line_width == line_width &&
                !slot.coverage.empty()) {
                if (i != 0)
                    std::rotate(slots_.begin(), slots_.begin() + std::ptrdiff_t(i),
                                slots_.begin() + std::ptrdiff_t(i) + 1);
                return slots_.front();
            }
        }
        std::rotate(slots_.rbegin(), slots_.rbegin() + 1, slots_.rend());
        CoverageGrid& slot = slots_.front();
        slot.width = width;
        slot.height = height;
        slot.line_width = line_width;
        const Ellipse outer{double(width) / 2, double(height) / 2, double(width) / 2,
                            double(height) / 2};
        slot.fill(outer, outer.inset(line_width));
        return slot;
    }

private:
    std::array<CoverageGrid, 8> slots_{};
};

void paint_pixel(const gdi::PixelView& pixels, int x, int y, std::uint32_t pixel, double coverage) {
    if (coverage <= 0)
        return;
    if (pixels.format == gdi::PixelFormat::Mono1) {
        if (coverage >= 0.5)
            set_bit_at(pixels.row(y), x, pixel != 0);
    } else {
        std::uint32_t& d = pixels.row32(y)[x];
        d = blend(d, pixel, std::min(coverage, 1.0));
    }
}

// Paints the pixels of the rectangle's inscribed ellipse, or of its stroke when line_width > 0,
// clipped.
BOOL paint(HDC dc, const RECT& rect, COLORREF colour, float line_width) {
    const std::optional<Target> target = target_of(dc);
    if (!target)
        return FALSE;
    const Box box = Box::from(rect).translated(target->origin_x, target->origin_y);
    const Box area = box.intersected(target->clip);
    if (area.empty())
        return TRUE;
    const gdi::PixelView& pixels = target->pixels;
    const std::uint32_t pixel = pixel_in(pixels.format, colour);
    if (box.width() * box.height() <= CoverageGrids::max_pixels) {
        thread_local CoverageGrids grids;
        CoverageGrid& grid = grids.grid(box.width(), box.height(), line_width);
        const auto left = int(area.left - box.left);
        const auto right = int(area.right - box.left);
        for (auto y = int(area.top); y < int(area.bottom); ++y) {
            const auto row = int(y - box.top);
            if (pixels.format == gdi::PixelFormat::Rgb32) {
                grid.blend_row(pixels.row32(y), box.left, row, left, right, pixel);
                continue;
            }
            for (int x = left; x < right; ++x)
                paint_pixel(
                    pixels, int(box.left) + x, y, pixel,
                    grid.coverage[std::size_t(row) * std::size_t(box.width()) + std::size_t(x)]);
        }
        return TRUE;
    }
    const Ellipse ellipse{double(box.left + box.right) / 2, double(box.top + box.bottom) / 2,
                          double(box.width()) / 2, double(box.height()) / 2};
    const Ellipse inner = ellipse.inset(line_width);
    for (auto y = int(area.top); y < int(area.bottom); ++y) {
        for (auto x = int(area.left); x < int(area.right); ++x) {
            const double coverage = line_width > 0 ? ellipse.coverage(x, y) - inner.coverage(x, y)
                                                   : ellipse.coverage(x, y);
            paint_pixel(pixels, x, y, pixel, coverage);
        }
    }
    return TRUE;
}

} // namespace

namespace gdi {

BOOL fill_ellipse(HDC dc, const RECT& rect, COLORREF colour) {
    return paint(dc, rect, colour, 0.0F);
}

// The stroke lies inside the rectangle: its outer edge is the inscribed ellipse and its inner
// edge the same ellipse inset by the line width.
BOOL stroke_ellipse(HDC dc, const RECT& rect, COLORREF colour, float line_width) {
    if (!(line_width > 0))
        return FALSE;
    return paint(dc, rect, colour, line_width);
}

} // namespace gdi

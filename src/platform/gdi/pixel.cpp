// Single pixels, in logical coordinates, clipped like everything else.

#include "colour.h"
#include "device_context.h"
#include "rows.h"

using namespace gdi::detail;

namespace {

// The device position of a logical one, if it is inside the clip.
std::optional<std::pair<int, int>> device_point(const Target& target, int x, int y) {
    const std::int64_t dx = x + target.origin_x;
    const std::int64_t dy = y + target.origin_y;
    if (!target.clip.contains(dx, dy))
        return std::nullopt;
    return std::pair{int(dx), int(dy)};
}

} // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
    const std::optional<Target> target = target_of(dc);
    if (!target)
        return CLR_INVALID;
    const auto point = device_point(*target, x, y);
    if (!point)
        return CLR_INVALID;
    const auto [px, py] = *point;
    const gdi::PixelView& pixels = target->pixels;
    if (pixels.format == gdi::PixelFormat::Mono1)
        return colour_of(pixels.format, bit_at(pixels.row(py), px));
    return colour_of(pixels.format, pixels.row32(py)[px]);
}

// Returns the colour the pixel got: on a 1-bit bitmap, black or white.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    const std::optional<Target> target = target_of(dc);
    if (!target)
        return CLR_INVALID;
    const auto point = device_point(*target, x, y);
    if (!point)
        return CLR_INVALID;
    const auto [px, py] = *point;
    const gdi::PixelView& pixels = target->pixels;
    const std::uint32_t pixel = pixel_in(pixels.format, colour);
    if (pixels.format == gdi::PixelFormat::Mono1)
        set_bit_at(pixels.row(py), px, pixel != 0);
    else
        pixels.row32(py)[px] = pixel;
    return colour_of(pixels.format, pixel);
}

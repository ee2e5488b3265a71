// Single pixels, in logical coordinates, clipped like everything else.

#include "colour.h"
#include "device_context.h"
#include "rows.h"

using namespace gdi;
using namespace gdi::detail;

namespace {

// A pixel of a context's bitmap, at its device position.
struct Spot {
    gdi::PixelView pixels;
    int x;
    int y;
};

// The pixel at a logical position, if the context is live and the position inside its clip.
std::optional<Spot> spot_of(const std::optional<Target>& target, int x, int y) {
    if (!target)
        return std::nullopt;
    const std::int64_t dx = x + target->origin_x;
    const std::int64_t dy = y + target->origin_y;
    if (!target->clip.contains(dx, dy))
        return std::nullopt;
    return Spot{target->pixels, int(dx), int(dy)};
}

} // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
    const std::optional<Spot> spot = spot_of(source_of(dc), x, y);
    if (!spot)
        return CLR_INVALID;
    const gdi::PixelView& pixels = spot->pixels;
    if (pixels.format == gdi::PixelFormat::Mono1)
        return colour_of(pixels.format, bit_at(pixels.row(spot->y), spot->x));
    return colour_of(pixels.format, pixels.row32(spot->y)[spot->x]);
}

// Returns the colour the pixel got: on a 1-bit bitmap, black or white.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    const std::optional<Spot> spot = spot_of(target_of(dc), x, y);
    if (!spot)
        return CLR_INVALID;
    const gdi::PixelView& pixels = spot->pixels;
    const std::uint32_t pixel = pixel_in(pixels.format, colour);
    if (pixels.format == gdi::PixelFormat::Mono1)
        set_bit_at(pixels.row(spot->y), spot->x, pixel != 0);
    else
        pixels.row32(spot->y)[spot->x] = pixel;
    return colour_of(pixels.format, pixel);
}

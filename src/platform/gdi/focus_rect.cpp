// The dotted focus frame, inverted straight in the bitmap's rows: it is drawn on every focus
// change, and a transfer per dot would look the context up again for each of them.

#include "device_context.h"
#include "rows.h"

using namespace gdi;
using namespace gdi::detail;

namespace {

void invert(const gdi::PixelView& pixels, std::int64_t x, std::int64_t y) {
    if (pixels.format == gdi::PixelFormat::Rgb32) {
        pixels.row32(int(y))[x] ^= 0x00FFFFFF;
        return;
    }
    std::uint8_t* row = pixels.row(int(y));
    set_bit_at(row, int(x), !bit_at(row, int(x)));
}

// The dots of row y between `left` and `right`: the columns of the same parity as `dot`.
void invert_row(const gdi::PixelView& pixels, const Box& clip, std::int64_t y, std::int64_t left,
                std::int64_t right, std::int64_t dot) {
    if (y < clip.top || y >= clip.bottom)
        return;
    left = std::max(left, clip.left);
    right = std::min(right, clip.right);
    for (std::int64_t x = left + ((left - dot) & 1); x < right; x += 2)
        invert(pixels, x, y);
}

} // namespace

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    const std::optional<Target> target = target_of(dc);
    if (!target || !rect)
        return FALSE;
    const Box frame = Box::from(*rect).translated(target->origin_x, target->origin_y);
    if (frame.empty())
        return TRUE;
    const Box& clip = target->clip;
    // Pixel (x, y) of the frame is a dot when (x - left) + (y - top) is even.
    const auto is_dot = [&](std::int64_t x, std::int64_t y) {
        return ((x - frame.left + y - frame.top) & 1) == 0;
    };
    const std::int64_t last_row = frame.bottom - 1;
    const std::int64_t last_column = frame.right - 1;
    invert_row(target->pixels, clip, frame.top, frame.left, frame.right, frame.left);
    if (last_row > frame.top)
        invert_row(target->pixels, clip, last_row, frame.left, frame.right,
                   frame.left + (last_row - frame.top));
    for (std::int64_t y = std::max(frame.top + 1, clip.top); y < std::min(last_row, clip.bottom);
         ++y) {
        if (is_dot(frame.left, y) && clip.contains(frame.left, y))
            invert(target->pixels, frame.left, y);
        if (last_column > frame.left && is_dot(last_column, y) && clip.contains(last_column, y))
            invert(target->pixels, last_column, y);
    }
    return TRUE;
}

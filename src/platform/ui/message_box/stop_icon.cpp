#include "stop_icon.h"

#include "platform/gdi/antialiased.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// How much of the pixel whose centre is `distance` from a line's axis the line covers, for a
// line `half_width` thick on each side: a one-pixel ramp across the edge.
float coverage(float distance, float half_width) {
    return std::clamp(half_width + 0.5f - distance, 0.0f, 1.0f);
}

BYTE mix(BYTE from, BYTE to, float amount) {
    return BYTE(std::lround(float(from) + (float(to) - float(from)) * amount));
}

// The cross: the two diagonals of a square centred in the icon, blended white over what the
// disc left. Pixels outside the context's clip read as CLR_INVALID and are left alone.
void draw_cross(HDC dc, const Rect& icon) {
    const float centre_x = float(icon.x) + float(icon.width) / 2;
    const float centre_y = float(icon.y) + float(icon.height) / 2;
    const float reach = float(icon.width) * 0.21f;      // half the length of each arm's span
    const float half_width = float(icon.width) * 0.06f; // half the thickness of a stroke
    const Rect box = Rect::from_edges(int(std::floor(centre_x - reach - half_width - 1)),
                                      int(std::floor(centre_y - reach - half_width - 1)),
                                      int(std::ceil(centre_x + reach + half_width + 1)),
                                      int(std::ceil(centre_y + reach + half_width + 1)));
    for (int y = box.y; y < box.bottom(); ++y) {
        for (int x = box.x; x < box.right(); ++x) {
            const float dx = float(x) + 0.5f - centre_x;
            const float dy = float(y) + 0.5f - centre_y;
            // Distance to each diagonal segment, whose ends are at ±reach on both axes.
            const auto to_diagonal = [&](float sign) {
                const float along = std::clamp((dx + sign * dy) / 2, -reach, reach);
                return std::hypot(dx - along, dy - sign * along);
            };
            const float amount = std::max(coverage(to_diagonal(1), half_width),
                                          coverage(to_diagonal(-1), half_width));
            if (amount <= 0)
                continue;
            const COLORREF under = GetPixel(dc, x, y);
            if (under == CLR_INVALID)
                continue;
            SetPixel(dc, x, y,
                     RGB(mix(GetRValue(under), 255, amount), mix(GetGValue(under), 255, amount),
                         mix(GetBValue(under), 255, amount)));
        }
    }
}

} // namespace

void draw_stop_icon(HDC dc, const Rect& icon) {
    const RECT square = icon.to_rect();
    gdi::fill_ellipse(dc, square, stop_icon_rim);
    // The rim is as thick as a thin line at the icon's size: 1 pixel at 32.
    const int rim = std::max(1, (icon.width + 16) / 32);
    gdi::fill_ellipse(dc, icon.inflated(-rim).to_rect(), stop_icon_red);
    draw_cross(dc, icon);
}

} // namespace ui

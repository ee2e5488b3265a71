/*
 * Draws the title bar from a TitleBarLook, working in the layout's units and multiplying by the
 * scale just before drawing. paint_title_bar() fills the bar, then paints the buttons the shape
 * has while tracking their leftmost edge, and draws the title last, clipped short of that edge.
 * Nothing is kept between calls, so a changed hover, press or title shows only when the bar is
 * painted again.
 */
#include "title_bar_painter.h"

#include "platform/gdi/system_colours.h"
#include "platform/ui/drawing.h"

namespace ui::wayland {
namespace {

using gdi::Point;
using gdi::Rect;

// The marks on the buttons are 10 units square; the title starts 8 units in.
constexpr int mark_size = 10;
// Also the gap kept between the title and the leftmost button.
constexpr int title_indent = 8;
constexpr COLORREF close_hovered = RGB(232, 17, 35);
constexpr COLORREF close_pressed = RGB(241, 112, 122);
constexpr COLORREF white = RGB(255, 255, 255);

// `colour` brought `percent` of the way to black.
COLORREF darkened(COLORREF colour, int percent) {
    // Integer division rounds down: 200 darkened by 10 percent is 200 * 90 / 100 = 180.
    const auto part = [&](BYTE value) { return BYTE(value * (100 - percent) / 100); };
    return RGB(part(GetRValue(colour)), part(GetGValue(colour)), part(GetBValue(colour)));
}

Rect scaled(const Rect& units, int scale) {
    return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
}

// Two bands one line thick, corner to corner, a row of pixels at a time.
void cross(HDC dc, const Rect& r, COLORREF colour, int line) {
    for (int row = 0; row < r.height; ++row) {
        const int along = row * (r.width - line) / std::max(r.height - 1, 1);
        fill_rect(dc, {r.x + along, r.y + row, line, 1}, colour);
        fill_rect(dc, {r.right() - line - along, r.y + row, line, 1}, colour);
    }
}

// `background` must be the colour already behind the mark, as the restore mark uses it to blot out
// part of itself.
void paint_mark(HDC dc, FramePart button, bool maximised, const Rect& mark, COLORREF background,
                COLORREF colour, int scale) {
    switch (button) {
    case FramePart::Minimise:
        fill_rect(dc, {mark.x, mark.y + mark.height / 2, mark.width, scale}, colour);
        break;
    case FramePart::Maximise:
        if (!maximised) {
            frame_rect(dc, mark, colour, scale);
            break;
        }
        {
            // Restore: a window behind another, the front one hiding the back one's corner.
            const int step = 2 * scale;
            // At scale 1 a 10-pixel mark gives two 8-pixel squares, the back one 2 pixels right
            // and the front one 2 pixels down.
            const Rect back{mark.x + step, mark.y, mark.width - step, mark.height - step};
            const Rect front{mark.x, mark.y + step, mark.width - step, mark.height - step};
            frame_rect(dc, back, colour, scale);
            // Has to come between the two outlines: it erases the back one's lines where the front
            // one covers them.
            fill_rect(dc, front, background);
            frame_rect(dc, front, colour, scale);
        }
        break;
    case FramePart::Close:
        cross(dc, mark, colour, scale);
        break;
    default:
        break;
    }
}

void paint_button(HDC dc, int scale, const TitleBarLook& look, FramePart button, COLORREF bar,
                  COLORREF text) {
    const auto cell_units = button_rect(look.shape, button);
    if (!cell_units)
        return;
    // Moved down by the bar's height, so that the bar's top falls on the context's origin.
    const Rect cell = scaled(cell_units->translated({0, title_bar_height}), scale);
    // A press shows only while the pointer is over the button it began on, and while any part is
    // pressed no other button looks hovered.
    const bool pressed = look.pressed == button && look.hovered == button;
    const bool hovered = look.hovered == button && look.pressed == FramePart::None;
    COLORREF background = bar;
    COLORREF mark_colour = text;
    // Close turns red with a white mark; the other buttons darken the bar's own colour and keep
    // the text colour for the mark.
    if (button == FramePart::Close && (pressed || hovered)) {
        background = pressed ? close_pressed : close_hovered;
        mark_colour = white;
    } else if (pressed || hovered) {
        background = darkened(bar, pressed ? 20 : 10);
    }
    fill_rect(dc, cell, background);
    const Rect mark = Rect{0, 0, mark_size * scale, mark_size * scale}.centered_in(cell);
    paint_mark(dc, button, look.shape.maximised, mark, background, mark_colour, scale);
}

void paint_title(HDC dc, HFONT font, int scale, const TitleBarLook& look, COLORREF text,
                 int right_end) {
    if (!font || look.title.empty())
        return;
    // Saving and restoring gives the caller back its font, clip region, background mode and text
    // colour.
    const int saved = SaveDC(dc);
    // Selected before the metrics are read, because they describe the context's current font.
    SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // A title too long for the space is cut off here instead of running under the buttons.
    IntersectClipRect(dc, 0, 0, right_end, title_bar_height * scale);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    // Centres the line: a bar of 32 pixels and text 18 high give y = 7.
    const int y = (title_bar_height * scale - metrics.tmHeight) / 2;
    TextOut(dc, title_indent * scale, y, look.title.data(), int(look.title.size()));
    RestoreDC(dc, saved);
}

} // namespace

void paint_title_bar(HDC dc, HFONT font, int scale, const TitleBarLook& look) {
    const COLORREF bar = GetSysColor(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF text = GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    const Rect whole = scaled(title_bar_rect(look.shape).translated({0, title_bar_height}), scale);
    fill_rect(dc, whole, bar);
    // Starts at the bar's right end, which stands if the shape has no buttons.
    int buttons_left = whole.right();
    for (const FramePart button : {FramePart::Close, FramePart::Maximise, FramePart::Minimise}) {
        if (const auto cell = button_rect(look.shape, button))
            buttons_left = std::min(buttons_left, cell->x * scale);
        paint_button(dc, scale, look, button, bar, text);
    }
    paint_title(dc, font, scale, look, text, buttons_left - title_indent * scale);
}

} // namespace ui::wayland

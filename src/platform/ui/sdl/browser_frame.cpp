#include "browser_frame.h"

#include "platform/gdi/system_colours.h"
#include "platform/ui/drawing.h"
#include "platform/ui/message_box/message_font.h"
#include "platform/ui/metrics.h"

#include <string>

namespace ui {
namespace {

// The caption bar of an active window in the standard scheme, and its text.
constexpr COLORREF caption_colour = RGB(0, 0, 128);
constexpr COLORREF caption_text_colour = RGB(255, 255, 255);

} // namespace

FrameInsets browser_frame_at(int dpi) {
    return {scaled(standard_frame.left, dpi), scaled(standard_frame.top, dpi),
            scaled(standard_frame.right, dpi), scaled(standard_frame.bottom, dpi)};
}

void draw_browser_frame(HDC dc, Size outer, const FrameInsets& frame, std::string_view title,
                        int dpi) {
    const int line = scaled_line(1, dpi);
    const Rect whole = Rect::at({}, outer);
    fill_rect(dc, whole, GetSysColor(COLOR_BTNFACE));
    draw_bevel(dc, whole, Bevel::Raised, line);
    // The bar fills the top inset inside the border, one line short of the client area.
    const Rect bar = {frame.left, frame.left, outer.width - frame.left - frame.right,
                      frame.top - frame.left - line};
    if (bar.is_empty())
        return;
    fill_rect(dc, bar, caption_colour);
    const gdi::OwnedObject font = create_message_font(dpi);
    const int saved = SaveDC(dc);
    if (font)
        SelectObject(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, caption_text_colour);
    IntersectClipRect(dc, bar.x, bar.y, bar.right(), bar.bottom());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    const std::string text(title);
    TextOut(dc, bar.x + 2 * line, bar.y + (bar.height - int(metrics.tmHeight)) / 2, text.data(),
            int(text.size()));
    RestoreDC(dc, saved);
}

} // namespace ui

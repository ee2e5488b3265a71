#include "message_box_layout.h"

#include "platform/gdi/owned_handles.h"
#include "platform/ui/metrics.h"
#include "text_wrap.h"

#include <algorithm>

namespace ui {
namespace {

// Distances at 96 dots per inch, scaled to the screen's density.
struct Distances {
    int margin;
    int icon;
    int icon_gap;   // between the icon and the text
    int text_width; // where lines wrap
    int button_gap; // between the text and the button
    int button_width;
    int button_height;
    int caption_room; // beside the caption: the window's own icon and close box
};

Distances distances_at(int dpi) {
    const auto at = [dpi](int pixels) { return scaled(pixels, dpi); };
    return {at(12), at(32), at(12), at(400), at(16), at(75), at(23), at(80)};
}

int width_of(HDC dc, std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.data(), int(text.size()), &size);
    return size.cx;
}

} // namespace

MessageBoxLayout lay_out_message_box(HFONT font, std::string_view caption, std::string_view text,
                                     MessageBoxIcon icon, int dpi) {
    const Distances m = distances_at(dpi);
    const gdi::OwnedDC dc(CreateCompatibleDC(nullptr));
    if (font)
        SelectObject(dc.get(), font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc.get(), &tm);

    MessageBoxLayout layout;
    WrappedText wrapped = wrap_text(dc.get(), text, m.text_width);
    layout.lines = std::move(wrapped.lines);
    layout.line_height = tm.tmHeight + tm.tmExternalLeading;
    const int text_height = int(layout.lines.size()) * layout.line_height;

    const bool has_icon = icon != MessageBoxIcon::None;
    const int text_left = m.margin + (has_icon ? m.icon + m.icon_gap : 0);
    const int content_height = std::max(has_icon ? m.icon : 0, text_height);
    if (has_icon)
        layout.icon = {m.margin, m.margin, m.icon, m.icon};
    // Text shorter than the icon is centred beside it, as one line usually is.
    layout.text = {text_left, m.margin + (content_height - text_height) / 2};

    const int button_width = std::max(m.button_width, width_of(dc.get(), "OK") + 2 * m.margin);
    const int width = std::max({text_left + wrapped.width + m.margin, button_width + 2 * m.margin,
                                width_of(dc.get(), caption) + m.caption_room});
    const int button_top = m.margin + content_height + m.button_gap;
    layout.button = {(width - button_width) / 2, button_top, button_width, m.button_height};
    layout.client = {width, layout.button.bottom() + m.margin};
    return layout;
}

} // namespace ui

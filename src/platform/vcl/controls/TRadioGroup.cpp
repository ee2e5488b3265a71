#include "TRadioGroup.h"

#include "platform/ui/window_system.h"
#include "platform/vcl/graphics/text_extent.h"

#include <algorithm>
#include <functional>

namespace vcl {

namespace {

// The items start clear of the frame's left lines, with room for the mark to breathe, and end
// at the inside of its right lines.
constexpr int left_margin = 8;
constexpr int right_margin = 2;
constexpr int bottom_margin = 5;
constexpr int caption_left = 8;
constexpr int caption_padding = 2; // the frame's top line stops short of the caption

void frame(TCanvas& canvas, const TRect& r, int line) {
    for_each_ring(r, line, [&](const TRect& ring) { canvas.FrameRect(ring); });
}

} // namespace

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner) {
    set_ParentColor(true);
}

void TRadioGroup::set_Items(std::vector<std::string> items) {
    for (TGroupButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    m_item_index = -1;
    m_items = std::move(items);
    for (const std::string& caption : m_items) {
        auto* button = new TGroupButton(*this, caption);
        button->on_choose = [this, button] { choose(*button); };
        m_buttons.push_back(button);
    }
    arrange_buttons();
}

void TRadioGroup::set_Columns(int columns) {
    m_columns = std::max(1, columns);
    arrange_buttons();
}

void TRadioGroup::ChangeScale(int M, int D) {
    // The base scales the items too; the layout then puts them back in their bands.
    TWinControl::ChangeScale(M, D);
    arrange_buttons();
}

void TRadioGroup::bounds_changed() {
    TWinControl::bounds_changed();
    arrange_buttons();
}

void TRadioGroup::font_changed() {
    TWinControl::font_changed();
    arrange_buttons();
}

// The bands share the height left under the caption's line (and one pixel more) above the
// bottom margin; the pixels that do not divide evenly go half above the first band.
void TRadioGroup::arrange_buttons() {
    if (m_buttons.empty())
        return;
    const int count = int(m_buttons.size());
    const int rows = (count + m_columns - 1) / m_columns;
    // The caption's line: the cell of the font's "0", as the window's own text height is
    // measured.
    const int line = text_extent(Font(), "0").cy;
    const int room = std::max(0, Height() - line - bottom_margin);
    const int width = std::max(0, (Width() - left_margin - right_margin) / m_columns);
    const int height = room / rows;
    const int top = line + 1 + room % rows / 2;
    for (int i = 0; i < count; ++i)
        m_buttons[std::size_t(i)]->SetBounds(left_margin + i / rows * width,
                                             top + i % rows * height, width, height);
}

void TRadioGroup::Paint() {
    TCanvas& canvas = Canvas();
    const ui::Metrics metrics = ui::WindowSystem::the().metrics();
    const int line = metrics.line;
    // An etched frame: a shadow line with a highlight line below and right of it, both as
    // wide as the density's lines, meeting on the middle of the caption's line.
    const int top = canvas.TextHeight("0") / 2 - line;
    canvas.Brush().set_Color(clBtnHighlight);
    frame(canvas, Rect(line, top + line, Width(), Height()), line);
    canvas.Brush().set_Color(clBtnShadow);
    frame(canvas, Rect(0, top, Width() - line, Height() - line), line);
    if (Caption().empty())
        return;
    canvas.Brush().set_Color(Color());
    const TSize extent = canvas.TextExtent(Caption());
    const int padding = ui::scaled(caption_padding, metrics.dpi);
    canvas.FillRect(Rect(caption_left - padding, 0, caption_left + extent.cx + padding, extent.cy));
    canvas.TextOut(caption_left, 0, Caption());
}

void TRadioGroup::KeyDown(WORD& Key, TShiftState) {
    if (Key == VK_RIGHT || Key == VK_DOWN)
        move_focus(+1, Key);
    else if (Key == VK_LEFT || Key == VK_UP)
        move_focus(-1, Key);
}

// Keys reach the group from its focused item, which lets the arrows through.
void TRadioGroup::move_focus(int step, WORD& Key) {
    const auto focused =
        std::find_if(m_buttons.begin(), m_buttons.end(), std::mem_fn(&TGroupButton::Focused));
    if (focused == m_buttons.end())
        return;
    Key = 0;
    const int count = int(m_buttons.size());
    const int next = (int(focused - m_buttons.begin()) + step + count) % count;
    m_buttons[std::size_t(next)]->SetFocus();
}

void TRadioGroup::choose(TGroupButton& chosen) {
    if (chosen.Checked())
        return;
    chosen.set_Checked(true);
    for (TGroupButton* button : m_buttons) {
        if (button != &chosen)
            button->set_Checked(false);
    }
    m_item_index = int(std::find(m_buttons.begin(), m_buttons.end(), &chosen) - m_buttons.begin());
    if (OnClick)
        OnClick(this);
}

} // namespace vcl

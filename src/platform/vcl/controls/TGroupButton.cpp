#include "TGroupButton.h"

#include "platform/ui/window_system.h"

#include <algorithm>

namespace vcl {

namespace {

// The item's own distances at 96 dpi, scaled like the mark. The dot leaves 3 pixels of the
// mark round it: 7 of 13, centred on the mark's middle pixel.
constexpr int dot_inset = 3;
constexpr int caption_gap = 6;
// The focus rectangle stands a pixel clear of the caption's cell, two at the sides, where an
// italic caption leans out of it.
constexpr int focus_margin_x = 2;
constexpr int focus_margin_y = 1;

// Where everything of an item goes at the screen's density.
struct ItemMetrics {
    int mark;
    int line;
    int dot_inset;
    int caption_left;
    int focus_margin_x;
    int focus_margin_y;
};

ItemMetrics item_metrics() {
    const ui::Metrics m = ui::WindowSystem::the().metrics();
    const auto at = [&m](int pixels) { return ui::scaled(pixels, m.dpi); };
    return {m.radio_mark,       m.line,
            at(dot_inset),      m.radio_mark + at(caption_gap),
            at(focus_margin_x), at(focus_margin_y)};
}

} // namespace

TGroupButton::TGroupButton(TWinControl& group, std::string caption) : TWinControl(&group) {
    set_ParentColor(true);
    set_Caption(std::move(caption));
    set_Parent(&group);
    m_press.on_pushed_changed = [this] { invalidate_rect(mark_rect()); };
}

void TGroupButton::set_Checked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    set_TabStop(checked);
    invalidate_rect(mark_rect());
}

// A mark or a focus rectangle that changed repaints alone: what lies outside the clip is
// skipped, the caption's glyphs included.
void TGroupButton::Paint() {
    TCanvas& canvas = Canvas();
    const TRect clip = canvas.ClipRect();
    const ItemMetrics m = item_metrics();
    if (gdi::Rect::from(clip).intersects(gdi::Rect::from(mark_rect())))
        paint_mark(canvas);
    if (clip.right > m.caption_left - m.focus_margin_x)
        paint_caption(canvas);
}

TRect TGroupButton::mark_rect() const {
    const int size = item_metrics().mark;
    return Bounds(0, (Height() - size) / 2, size, size);
}

void TGroupButton::paint_mark(TCanvas& canvas) {
    const ItemMetrics m = item_metrics();
    const TRect mark = mark_rect();
    canvas.Pen().set_Width(m.line);
    canvas.Pen().set_Color(cl3DDkShadow);
    canvas.Brush().set_Color(m_press.is_pushed() ? clBtnFace : clWindow);
    canvas.Ellipse(mark);
    if (!m_checked)
        return;
    canvas.Pen().set_Width(0);
    canvas.Brush().set_Color(clWindowText);
    canvas.Ellipse(mark.left + m.dot_inset, mark.top + m.dot_inset, mark.right - m.dot_inset,
                   mark.bottom - m.dot_inset);
}

// On the background already filled: the text needs no cell of its own.
void TGroupButton::paint_caption(TCanvas& canvas) {
    const ItemMetrics m = item_metrics();
    const TSize extent = canvas.TextExtent(Caption());
    const int x = m.caption_left;
    const int y = (Height() - extent.cy) / 2;
    canvas.Brush().set_Style(bsClear);
    canvas.TextOut(x, y, Caption());
    canvas.Brush().set_Style(bsSolid);
    m_focus_rect =
        Rect(x - m.focus_margin_x, y - m.focus_margin_y,
             std::min(x + extent.cx + m.focus_margin_x, Width()), y + extent.cy + m.focus_margin_y);
    if (!Focused())
        return;
    for_each_ring(*m_focus_rect, m.line, [&](const TRect& ring) { canvas.DrawFocusRect(ring); });
}

// Only the dotted frame appears or goes; the caption inside it stays as it is. Before the
// first paint nobody knows where the frame will be, so the whole item repaints.
void TGroupButton::invalidate_focus_rect() {
    if (!m_focus_rect) {
        Invalidate();
        return;
    }
    for_each_ring(*m_focus_rect, item_metrics().line, [this](const TRect& ring) {
        for (const TRect& edge : frame_edges(ring))
            invalidate_rect(edge);
    });
}

void TGroupButton::MouseDown(TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft)
        return;
    // Held before the focus moves, so that the focus arriving does not choose the item.
    m_press.mouse_down();
    SetFocus();
}

void TGroupButton::MouseMove(TShiftState, int X, int Y) {
    m_press.mouse_move(contains(X, Y));
}

void TGroupButton::MouseUp(TMouseButton Button, TShiftState, int X, int Y) {
    if (Button == mbLeft && m_press.mouse_up(contains(X, Y)))
        choose();
}

void TGroupButton::KeyDown(WORD& Key, TShiftState) {
    if (Key != VK_SPACE)
        return;
    Key = 0;
    m_press.space_down();
}

void TGroupButton::KeyUp(WORD& Key, TShiftState) {
    if (Key != VK_SPACE || !m_press.space_up())
        return;
    Key = 0;
    choose();
}

void TGroupButton::DoEnter() {
    invalidate_focus_rect();
    if (!m_press.is_mouse_held())
        choose();
}

void TGroupButton::DoExit() {
    m_press.focus_lost();
    invalidate_focus_rect();
}

void TGroupButton::choose() {
    if (on_choose)
        on_choose();
}

bool TGroupButton::contains(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < Width() && Y < Height();
}

} // namespace vcl

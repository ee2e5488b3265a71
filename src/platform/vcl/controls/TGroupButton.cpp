#include "TGroupButton.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr int mark_size = 13;
constexpr int dot_inset = 3; // leaves a dot of 7 pixels, centred on the mark's middle pixel
constexpr int caption_gap = 6;
constexpr int caption_left = mark_size + caption_gap;
// The focus rectangle stands a pixel clear of the caption's cell, two at the sides, where an
// italic caption leans out of it.
constexpr int focus_margin_x = 2;
constexpr int focus_margin_y = 1;

} // namespace

TGroupButton::TGroupButton(TWinControl& group, std::string caption) : TWinControl(&group) {
    set_ParentColor(true);
    set_Caption(std::move(caption));
    set_Parent(&group);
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
    if (gdi::Rect::from(clip).intersects(gdi::Rect::from(mark_rect())))
        paint_mark(canvas);
    if (clip.right > caption_left - focus_margin_x)
        paint_caption(canvas);
}

TRect TGroupButton::mark_rect() const {
    return Bounds(0, (Height() - mark_size) / 2, mark_size, mark_size);
}

void TGroupButton::paint_mark(TCanvas& canvas) {
    const TRect mark = mark_rect();
    canvas.Pen().set_Width(1);
    canvas.Pen().set_Color(cl3DDkShadow);
    canvas.Brush().set_Color(m_pushed ? clBtnFace : clWindow);
    canvas.Ellipse(mark);
    if (!m_checked)
        return;
    canvas.Pen().set_Width(0);
    canvas.Brush().set_Color(clWindowText);
    canvas.Ellipse(mark.left + dot_inset, mark.top + dot_inset, mark.right - dot_inset,
                   mark.bottom - dot_inset);
}

// On the background already filled: the text needs no cell of its own.
void TGroupButton::paint_caption(TCanvas& canvas) {
    const TSize extent = canvas.TextExtent(Caption());
    const int x = caption_left;
    const int y = (Height() - extent.cy) / 2;
    canvas.Brush().set_Style(bsClear);
    canvas.TextOut(x, y, Caption());
    canvas.Brush().set_Style(bsSolid);
    m_focus_rect =
        Rect(x - focus_margin_x, y - focus_margin_y,
             std::min(x + extent.cx + focus_margin_x, Width()), y + extent.cy + focus_margin_y);
    if (Focused())
        canvas.DrawFocusRect(*m_focus_rect);
}

// Only the dotted frame appears or goes; the caption inside it stays as it is. Before the
// first paint nobody knows where the frame will be, so the whole item repaints.
void TGroupButton::invalidate_focus_rect() {
    if (!m_focus_rect) {
        Invalidate();
        return;
    }
    for (const TRect& edge : frame_edges(*m_focus_rect))
        invalidate_rect(edge);
}

void TGroupButton::MouseDown(TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft)
        return;
    // Held before the focus moves, so that the focus arriving does not choose the item.
    m_mouse_held = true;
    set_pushed(true);
    SetFocus();
}

void TGroupButton::MouseMove(TShiftState, int X, int Y) {
    if (m_mouse_held)
        set_pushed(contains(X, Y));
}

void TGroupButton::MouseUp(TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft || !m_mouse_held)
        return;
    m_mouse_held = false;
    set_pushed(m_space_held);
    if (contains(X, Y))
        choose();
}

void TGroupButton::KeyDown(WORD& Key, TShiftState) {
    if (Key != VK_SPACE)
        return;
    Key = 0;
    m_space_held = true;
    set_pushed(true);
}

void TGroupButton::KeyUp(WORD& Key, TShiftState) {
    if (Key != VK_SPACE || !m_space_held)
        return;
    Key = 0;
    m_space_held = false;
    if (!m_mouse_held)
        set_pushed(false);
    choose();
}

void TGroupButton::DoEnter() {
    invalidate_focus_rect();
    if (!m_mouse_held)
        choose();
}

void TGroupButton::DoExit() {
    m_space_held = false;
    if (!m_mouse_held)
        set_pushed(false);
    invalidate_focus_rect();
}

void TGroupButton::set_pushed(bool pushed) {
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    invalidate_rect(mark_rect());
}

void TGroupButton::choose() {
    if (on_choose)
        on_choose();
}

bool TGroupButton::contains(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < Width() && Y < Height();
}

} // namespace vcl

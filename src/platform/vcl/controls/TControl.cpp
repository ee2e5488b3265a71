/*
 * Keeps a control's place, look and parent, and passes each change on. A setter stores the new
 * value and then calls the matching hook, through which derived classes react; moving or showing a
 * control also tells the parent. Font changes come in through the font's own OnChange, whether
 * made by the program or copied from the parent.
 */
#include "TControl.h"

#include "MulDiv.h"
#include "TWinControl.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // m_following_parent tells the two sources of a change apart: a font copied from the parent
    // leaves ParentFont on, any other change turns it off.
    m_font.OnChange = [this](TObject*) {
        if (!m_following_parent)
            m_parent_font = false;
        font_changed();
    };
}

TControl::~TControl() {
    if (m_parent)
        m_parent->remove_control(*this);
}

void TControl::set_Left(int left) {
    SetBounds(left, m_top, m_width, m_height);
}
void TControl::set_Top(int top) {
    SetBounds(m_left, top, m_width, m_height);
}
void TControl::set_Width(int width) {
    SetBounds(m_left, m_top, width, m_height);
}
void TControl::set_Height(int height) {
    SetBounds(m_left, m_top, m_width, height);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == m_left && ATop == m_top && AWidth == m_width && AHeight == m_height)
        return;
    // Called before and after the move, so that both the rectangle left behind and the new one are
    // repainted.
    Invalidate();
    m_left = ALeft;
    m_top = ATop;
    m_width = AWidth;
    m_height = AHeight;
    Invalidate();
    bounds_changed();
    if (m_parent)
        m_parent->controls_changed();
}

void TControl::set_Parent(TWinControl* parent) {
    if (parent == m_parent)
        return;
    // This repaint request reaches the old parent, the one at the end the new parent; either does
    // nothing where there is no parent.
    Invalidate();
    if (m_parent)
        m_parent->remove_control(*this);
    m_parent = parent;
    if (m_parent) {
        m_parent->insert_control(*this);
        follow_parent_font();
        follow_parent_color();
    }
    parent_changed();
    Invalidate();
}

void TControl::set_Visible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    Invalidate();
    visible_changed();
    if (m_parent)
        m_parent->controls_changed();
}

void TControl::set_Enabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    enabled_changed();
}

void TControl::set_ParentFont(bool parent_font) {
    // Turning it off keeps the font last copied; turning it on copies the parent's at once.
    m_parent_font = parent_font;
    follow_parent_font();
}

void TControl::set_Color(TColor color) {
    // Comes before the comparison, so that setting the very colour already shown still ends the
    // following of the parent.
    if (!m_following_parent)
        m_parent_color = false;
    if (color == m_color)
        return;
    m_color = color;
    color_changed();
}

void TControl::set_ParentColor(bool parent_color) {
    m_parent_color = parent_color;
    follow_parent_color();
}

void TControl::set_Caption(std::string caption) {
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    caption_changed();
}

void TControl::Invalidate() {
    if (m_parent)
        m_parent->invalidate_rect(BoundsRect());
}

// Scaling edges keeps controls that touch touching. From 96 to 120, left 10 and width 10 become
// edges 13 and 25, so the width is 12, where scaling it alone would give 13.
void TControl::ChangeScale(int M, int D) {
    int left = MulDiv(m_left, M, D);
    int top = MulDiv(m_top, M, D);
    int right = MulDiv(m_left + m_width, M, D);
    int bottom = MulDiv(m_top + m_height, M, D);
    SetBounds(left, top, right - left, bottom - top);
}

void TControl::follow_parent_font() {
    if (!m_parent_font || !m_parent)
        return;
    m_following_parent = true;
    m_font.Assign(m_parent->Font());
    m_following_parent = false;
}

void TControl::follow_parent_color() {
    if (!m_parent_color || !m_parent)
        return;
    // Lets set_Color know that the colour is the parent's, so that ParentColor stays on.
    m_following_parent = true;
    set_Color(m_parent->Color());
    m_following_parent = false;
}

} // namespace vcl

#pragma once

// A control: a rectangle in its parent's client area, with the look its parent lends it.
// Coordinates are the parent's client pixels; BoundsRect leaves out its right and bottom edges.
//
// A control with ParentFont (or ParentColor) shows its parent's font (or colour) and follows
// every change of it; giving the control a font or colour of its own ends that. Changes are
// never drawn at once: they ask the parent window to repaint the rectangle.

#include "TComponent.h"
#include "platform/vcl/graphics/TColor.h"
#include "platform/vcl/graphics/TFont.h"
#include "platform/vcl/graphics/Types.h"

#include <string>

namespace vcl {

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    [[nodiscard]] int Left() const { return m_left; }
    [[nodiscard]] int Top() const { return m_top; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    void set_Left(int);
    void set_Top(int);
    void set_Width(int);
    void set_Height(int);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    [[nodiscard]] TRect BoundsRect() const { return Bounds(m_left, m_top, m_width, m_height); }

    [[nodiscard]] TWinControl* Parent() const { return m_parent; }
    void set_Parent(TWinControl*);

    [[nodiscard]] bool Visible() const { return m_visible; }
    void set_Visible(bool);
    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void set_Enabled(bool);

    [[nodiscard]] TFont& Font() { return m_font; }
    [[nodiscard]] const TFont& Font() const { return m_font; }
    [[nodiscard]] bool ParentFont() const { return m_parent_font; }
    void set_ParentFont(bool);
    [[nodiscard]] TColor Color() const { return m_color; }
    void set_Color(TColor);
    [[nodiscard]] bool ParentColor() const { return m_parent_color; }
    void set_ParentColor(bool);

    // Asks the parent window to repaint the control's rectangle when the queue is next idle.
    virtual void Invalidate();
    // Whether the control's paint covers every pixel of its rectangle, so that nothing beneath
    // it needs painting first.
    [[nodiscard]] virtual bool is_opaque() const { return false; }

    // Adapts the control to another screen density: each of its four edges is multiplied by
    // M / D and rounded, so the size follows from the scaled edges.
    virtual void ChangeScale(int M, int D);

protected:
    // Only the classes that show a caption publish these.
    [[nodiscard]] const std::string& Caption() const { return m_caption; }
    void set_Caption(std::string);

    // Hooks that run after each change. Moving, showing and placing a control repaint it by
    // themselves; the other defaults ask for the repaint.
    virtual void bounds_changed() {}
    virtual void caption_changed() { Invalidate(); }
    virtual void font_changed() { Invalidate(); }
    virtual void color_changed() { Invalidate(); }
    virtual void enabled_changed() { Invalidate(); }
    virtual void visible_changed() {}
    virtual void parent_changed() {}

private:
    friend class TWinControl;

    void follow_parent_font();
    void follow_parent_color();

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TWinControl* m_parent = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    TFont m_font;
    bool m_parent_font = true;
    bool m_following_parent = false;
    TColor m_color = clWindow;
    bool m_parent_color = false;
    std::string m_caption;
    bool m_paint_failed = false; // the last paint threw, and the control was damaged again
};

} // namespace vcl

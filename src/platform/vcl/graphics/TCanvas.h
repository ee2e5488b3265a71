#pragma once

// A surface to draw on through a device context, with the font, brush and pen it draws with.
//
// A plain TCanvas never owns its context: it draws on one that someone else made and deletes,
// such as a paint context given with set_Handle, and it gives back the objects it selected
// into that context when the handle is replaced or the canvas destroyed. Without a handle it
// cannot draw and throws EInvalidOperation. A subclass makes a context on demand
// (create_handle) and decides what becomes of it when it is replaced (release_handle);
// TBitmapCanvas is the one of a bitmap.
//
// The brush, with the background colour and background mode that go with it, and the font's
// colour as the text colour, are put into the context the first time it is needed after it
// was set or after they changed; the font itself only when text is measured or drawn, since
// finding its face is the dearest thing a context can be given and most contexts of a
// bitmap only ever take bitmaps and brushes. What a caller sets directly on the context stays
// until then.

#include "TBrush.h"
#include "TCopyMode.h"
#include "TFont.h"
#include "TObject.h"
#include "TPen.h"
#include "Types.h"

#include <string_view>

namespace vcl {

class TGraphic;

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;

    // The context, made if there is none, made ready to be drawn on (a bitmap's pixels become
    // its own) and carrying the brush and the font's colour. Drawing on it directly reports
    // nothing.
    [[nodiscard]] HDC Handle();
    // Takes a context as it is: nothing is selected into it, set on it or reported.
    void set_Handle(HDC);
    [[nodiscard]] bool HandleAllocated() const { return m_handle != nullptr; }

    [[nodiscard]] TFont& Font() { return m_font; }
    [[nodiscard]] TBrush& Brush() { return m_brush; }
    [[nodiscard]] TPen& Pen() { return m_pen; }
    [[nodiscard]] TCopyMode CopyMode() const { return m_copy_mode; }
    void set_CopyMode(TCopyMode mode) { m_copy_mode = mode; }
    [[nodiscard]] TPoint PenPos() const { return m_pen_pos; }

    // What drawing can touch, in logical coordinates: during a paint, the part being painted.
    [[nodiscard]] TRect ClipRect();

    // The colour at (x, y), read without changing or reporting anything; CLR_INVALID outside
    // the surface.
    [[nodiscard]] TColor Pixels(int x, int y);
    void set_Pixels(int x, int y, TColor);

    // Drawing, in the context's logical coordinates. Each operation reports the change once it
    // is done.

    // The whole graphic at (x, y) with CopyMode, the background colour set to the brush's and
    // the text colour to the font's: they colour the 1 and 0 bits of a 1-bit graphic. Nothing
    // for nullptr or an empty graphic.
    void Draw(int x, int y, const TGraphic*);
    void FillRect(const TRect&);  // with the brush
    void FrameRect(const TRect&); // a 1-pixel border with the brush
    // Antialiased, filled with the brush and outlined with the pen.
    void Ellipse(const TRect&);
    void Ellipse(int left, int top, int right, int bottom);
    // A dotted frame that inverts what it covers, so drawing it again removes it.
    void DrawFocusRect(const TRect&);
    void MoveTo(int x, int y);
    void LineTo(int x, int y); // 1 pixel wide in the pen's colour, without the end point
    void TextOut(int x, int y, std::string_view utf8);

    // Throws EOutOfResources when no face can be found for the font.
    [[nodiscard]] TSize TextExtent(std::string_view utf8);
    [[nodiscard]] int TextWidth(std::string_view utf8) { return TextExtent(utf8).cx; }
    [[nodiscard]] int TextHeight(std::string_view utf8) { return TextExtent(utf8).cy; }

protected:
    // Makes a context and attaches it; throws when it cannot.
    virtual void create_handle();
    // A context that set_Handle replaced, its objects already given back.
    virtual void release_handle(HDC) {}
    // Pixels() while there is no handle.
    virtual TColor stored_pixel(int x, int y);
    virtual void changing() {} // before the surface is drawn on
    virtual void changed() {}  // after a drawing operation

    [[nodiscard]] HDC handle() const { return m_handle; }
    void attach(HDC);
    // Gives back the selected objects and lets go of the context, which it returns.
    [[nodiscard]] HDC detach();

private:
    void require_handle();
    void select_font();
    void set_font_colour();
    void select_brush();
    void deselect_font();
    void deselect_brush();

    HDC m_handle = nullptr;
    TFont m_font;
    TBrush m_brush;
    TPen m_pen;
    TCopyMode m_copy_mode = cmSrcCopy;
    TPoint m_pen_pos{0, 0};
    bool m_font_selected = false;
    bool m_font_colour_set = false;
    bool m_brush_selected = false;
    HGDIOBJ m_previous_font = nullptr;
    HGDIOBJ m_previous_brush = nullptr;
};

} // namespace vcl

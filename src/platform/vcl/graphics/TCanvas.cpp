/*
 * Draws through a device context made on demand, selecting the canvas's font, brush and colours
 * into it lazily. A drawing operation calls Handle(), which obtains the context, announces the
 * change with changing() and applies what the flags mark as stale; it ends with changed(). A new
 * font or brush just deselects the old one and clears its flag, so the next use selects the
 * replacement. Derived classes supply the context through attach() and call detach() before
 * releasing it.
 */
#include "TCanvas.h"

#include "TGraphic.h"
#include "exceptions.h"
#include "platform/gdi/antialiased.h"

#include <cassert>
#include <cstdlib>
#include <utility>

namespace vcl {

TCanvas::TCanvas() {
    m_font.OnChange = [this](TObject*) {
        deselect_font();
        m_font_colour_set = false;
    };
    // TBrush keeps its old handle alive until this returns, so the context lets go of it before it
    // is deleted.
    m_brush.OnChange = [this](TObject*) { deselect_brush(); };
}

TCanvas::~TCanvas() {
    // A virtual call to release_handle() would no longer reach a derived class from here, so one
    // that owns its context must release it in its own destructor.
    if (m_handle)
        (void)detach();
}

HDC TCanvas::Handle() {
    require_handle();
    // Must precede any drawing: a bitmap sharing its pixels takes a private copy here, and its own
    // context switches to that copy.
    changing();
    set_font_colour();
    select_brush();
    return m_handle;
}

void TCanvas::set_Handle(HDC context) {
    if (context == m_handle)
        return;
    if (m_handle)
        release_handle(detach());
    m_handle = context;
}

void TCanvas::attach(HDC context) {
    assert(!m_handle);
    m_handle = context;
}

HDC TCanvas::detach() {
    // Both deselect through m_handle, so it is cleared last.
    deselect_font();
    m_font_colour_set = false;
    deselect_brush();
    return std::exchange(m_handle, nullptr);
}

void TCanvas::create_handle() {
    throw EInvalidOperation(std::string(SNoCanvasHandle));
}

TColor TCanvas::stored_pixel(int x, int y) {
    require_handle();
    return TColor(GetPixel(m_handle, x, y));
}

TColor TCanvas::Pixels(int x, int y) {
    // Lets a bitmap answer from its stored pixels, without making a context or a private copy.
    if (!m_handle)
        return stored_pixel(x, y);
    return TColor(GetPixel(m_handle, x, y));
}

void TCanvas::set_Pixels(int x, int y, TColor color) {
    SetPixel(Handle(), x, y, ColorToRGB(color));
    changed();
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty())
        return;
    const HDC context = Handle();
    // Handle() skips colours its flags mark as set, even if a caller has since changed them on the
    // context, so both are set again.
    SetBkColor(context, ColorToRGB(m_brush.Color()));
    SetTextColor(context, ColorToRGB(m_font.Color()));
    graphic->draw(context, Bounds(x, y, graphic->Width(), graphic->Height()), m_copy_mode);
    changed();
}

void TCanvas::FillRect(const TRect& rect) {
    const HDC context = Handle();
    if (m_brush.Style() != bsClear)
        ::FillRect(context, &rect, m_brush.Handle());
    changed();
}

void TCanvas::FrameRect(const TRect& r) {
    const HDC context = Handle();
    if (m_brush.Style() != bsClear && r.left < r.right && r.top < r.bottom) {
        for (const TRect& edge : frame_edges(r))
            ::FillRect(context, &edge, m_brush.Handle());
    }
    changed();
}

void TCanvas::Ellipse(const TRect& rect) {
    const HDC context = Handle();
    if (m_brush.Style() != bsClear)
        gdi::fill_ellipse(context, rect, ColorToRGB(m_brush.Color()));
    if (m_pen.Width() > 0)
        gdi::stroke_ellipse(context, rect, ColorToRGB(m_pen.Color()), float(m_pen.Width()));
    changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Ellipse(Rect(left, top, right, bottom));
}

TRect TCanvas::ClipRect() {
    RECT clip{0, 0, 0, 0};
    GetClipBox(Handle(), &clip);
    return clip;
}

void TCanvas::DrawFocusRect(const TRect& r) {
    ::DrawFocusRect(Handle(), &r);
    changed();
}

void TCanvas::MoveTo(int x, int y) {
    m_pen_pos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    const HDC context = Handle();
    const COLORREF colour = ColorToRGB(m_pen.Color());
    // Bresenham's line over all octants, with the error term of both axes in one variable.
    int px = m_pen_pos.x;
    int py = m_pen_pos.y;
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1;
    const int sy = py < y ? 1 : -1;
    int error = dx + dy;
    // The end point is not painted: from (0, 0) to (3, 1), dx is 3, dy is -1 and error starts at
    // 2, which paints (0, 0), (1, 0) and (2, 1).
    while (px != x || py != y) {
        SetPixel(context, px, py, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
    m_pen_pos = {x, y};
    changed();
}

void TCanvas::TextOut(int x, int y, std::string_view utf8) {
    // The only way text fails on a valid context is a glyph that could not be cached: say so,
    // rather than leave a caption silently missing.
    const HDC context = Handle();
    select_font();
    if (!::TextOut(context, x, y, utf8.data(), int(utf8.size())))
        throw EOutOfResources();
    changed();
}

TSize TCanvas::TextExtent(std::string_view utf8) {
    // Measuring changes no pixels, so it bypasses Handle() and its changing().
    require_handle();
    select_font();
    TSize size{0, 0};
    // Fails only when no face can be found for the font: no font installed at all, or memory
    // running out. A size of 0 would lay text out as if it had none.
    if (!GetTextExtentPoint32(m_handle, utf8.data(), int(utf8.size()), &size))
        throw EOutOfResources();
    return size;
}

void TCanvas::require_handle() {
    if (!m_handle)
        create_handle();
}

void TCanvas::select_font() {
    if (m_font_selected)
        return;
    const HFONT font = m_font.Handle();
    m_previous_font = SelectObject(m_handle, font);
    m_font_selected = true;
}

void TCanvas::set_font_colour() {
    if (m_font_colour_set)
        return;
    SetTextColor(m_handle, ColorToRGB(m_font.Color()));
    m_font_colour_set = true;
}

void TCanvas::select_brush() {
    if (m_brush_selected)
        return;
    // Fetched before the context is touched: if this throws, the flag stays false and the next use
    // tries again.
    const HBRUSH brush = m_brush.Handle();
    m_previous_brush = SelectObject(m_handle, brush);
    SetBkColor(m_handle, ColorToRGB(m_brush.Color()));
    SetBkMode(m_handle, m_brush.Style() == bsClear ? TRANSPARENT : OPAQUE);
    m_brush_selected = true;
}

void TCanvas::deselect_font() {
    if (!m_font_selected)
        return;
    SelectObject(m_handle, m_previous_font);
    m_font_selected = false;
}

void TCanvas::deselect_brush() {
    if (!m_brush_selected)
        return;
    SelectObject(m_handle, m_previous_brush);
    m_brush_selected = false;
}

} // namespace vcl

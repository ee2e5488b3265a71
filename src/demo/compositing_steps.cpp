#include "compositing_steps.h"

#include "platform/gdi/owned_handles.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/exceptions.h"

#include <initializer_list>

namespace demo {

using namespace vcl;

namespace {

// A memory context with a 1-bit bitmap of its own selected into it, both released together
// unless a canvas adopts them. Declared after the bitmap, the context is deleted first: a
// bitmap still selected cannot be.
class MaskSurface {
public:
    MaskSurface(HDC compatible, int width, int height) {
        m_context.reset(CreateCompatibleDC(compatible));
        if (!m_context)
            throw EOutOfResources();
        m_bitmap.reset(CreateBitmap(width, height, 1, 1, nullptr));
        if (!m_bitmap)
            throw EOutOfResources();
        SelectObject(m_context.get(), m_bitmap.get());
    }

    [[nodiscard]] HDC context() const { return m_context.get(); }

    // The canvas that takes the context owns the bitmap in it too.
    void adopt_into(TCanvas& canvas) {
        canvas.set_Handle(m_context.get());
        (void)m_context.release();
        (void)m_bitmap.release();
    }

private:
    gdi::OwnedObject m_bitmap;
    gdi::OwnedDC m_context;
};

// A solid brush made current in a context for one scope; the brush the context had goes back
// before this one is deleted.
class SelectedBrush {
public:
    SelectedBrush(HDC context, COLORREF colour)
        : m_context(context), m_brush(CreateSolidBrush(colour)) {
        if (!m_brush)
            throw EOutOfResources();
        m_previous = SelectObject(m_context, m_brush.get());
    }
    ~SelectedBrush() { SelectObject(m_context, m_previous); }
    SelectedBrush(const SelectedBrush&) = delete;
    SelectedBrush& operator=(const SelectedBrush&) = delete;

private:
    HDC m_context;
    gdi::OwnedObject m_brush;
    HGDIOBJ m_previous = nullptr;
};

void empty(std::initializer_list<TPicture*> panes) {
    for (TPicture* pane : panes)
        pane->Assign(nullptr);
}

// Steps 2 and 4: the result pane becomes a copy of `base` with `overlay` drawn over it by
// `mode`. An empty overlay draws nothing and leaves the copy as it is.
void combine(TPicture& result, const TPicture& base, TCopyMode mode, TPicture& overlay) {
    TPicture made;
    made.Assign(&base);
    TCanvas& canvas = made.Bitmap().Canvas();
    canvas.set_CopyMode(mode);
    canvas.Draw(0, 0, &overlay.Bitmap());
    result.take_over(made);
}

} // namespace

// The colour-to-1-bit transfer gives 1 exactly where the source equals its context's
// background colour, so making the key colour that background is the whole of the test.
void make_mask(const CompositingPanes& p) {
    TPicture made;
    made.Assign(&p.A);
    TCanvas& source_canvas = p.A.Bitmap().Canvas();
    const HDC source = source_canvas.Handle();
    MaskSurface mask(source, p.width, p.height);
    const HDC mask_context = mask.context();
    mask.adopt_into(made.Bitmap().Canvas());
    SetBkColor(source, COLORREF(source_canvas.Pixels(0, 0)));
    BitBlt(mask_context, 0, 0, p.width, p.height, source, 0, 0, SRCCOPY);
    p.Image1.take_over(made);
    empty({&p.Image2, &p.Image3, &p.Image4});
}

// The mask reaches colour as white for its 1 bits and the text colour for its 0 bits: the
// background keeps Fond, the figure becomes Fond AND the text colour (black in the standard
// scheme).
void cut_hole(const CompositingPanes& p) {
    combine(p.Image2, p.Fond, cmSrcAnd, p.Image1);
    empty({&p.Image3, &p.Image4});
}

// DSPDxax is D xor (S and (P xor D)); with the black brush P = 0 it is D AND NOT S. The mask
// reaches colour as S = white on the background, which becomes black, and S = the text colour
// on the figure, which keeps A AND NOT that colour.
void prepare_picture(const CompositingPanes& p) {
    TPicture made;
    made.Assign(&p.A);
    const HDC mask = p.Image1.Bitmap().Canvas().Handle();
    const HDC target = made.Bitmap().Canvas().Handle();
    {
        const SelectedBrush black(target, RGB(0, 0, 0));
        BitBlt(target, 0, 0, p.width, p.height, mask, 0, 0, DSPDxax);
    }
    p.Image3.take_over(made);
    empty({&p.Image4});
}

// OR keeps pane 2 where pane 3 is black, outside the figure, and fills the hole, where pane 2
// is black, with pane 3.
void fill_hole(const CompositingPanes& p) {
    combine(p.Image4, p.Image2, cmSrcPaint, p.Image3);
}

} // namespace demo

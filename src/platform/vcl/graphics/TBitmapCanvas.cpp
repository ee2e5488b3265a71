#include "TBitmapCanvas.h"

#include "TBitmap.h"
#include "bitmap_image.h"
#include "exceptions.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace vcl {
namespace {

// The canvases whose own context is alive, for release_bitmap_contexts.
std::vector<TBitmapCanvas*> s_lent;

} // namespace

void release_bitmap_contexts() {
    while (!s_lent.empty())
        s_lent.back()->release_own_context();
}

TBitmapCanvas::~TBitmapCanvas() {
    release_context();
}

void TBitmapCanvas::release_context() {
    if (handle())
        release_handle(detach());
}

void TBitmapCanvas::release_own_context() {
    if (m_own)
        release_context();
}

void TBitmapCanvas::create_handle() {
    gdi::OwnedDC context(CreateCompatibleDC(nullptr));
    if (!context)
        throw EInvalidOperation(std::string(SNoCanvasHandle));
    // Only a private image may be selected: a shared one may already be in a sharer's context.
    m_bitmap.unshare();
    s_lent.push_back(this);

    const HGDIOBJ default_bitmap = GetCurrentObject(context.get(), OBJ_BITMAP);
    m_own = gdi::LentContext(context.release(), {default_bitmap});
    attach(m_own.get());
    select_pixels();
    // An empty bitmap's context holds only the context's own 1x1 bitmap. Moved out of reach of
    // every coordinate from (0, 0) on, it takes nothing that is drawn on the context and gives
    // nothing to a transfer from it, as a bitmap without pixels should.
    if (!m_bitmap.m_image)
        SetViewportOrgEx(handle(), 1, 1, nullptr);
}

void TBitmapCanvas::select_pixels() {
    if (!m_own)
        return;
    BitmapImage* image = m_bitmap.m_image.get();
    SelectObject(handle(), image ? image->handle() : m_own.get_deleter().default_bitmap);
}

void TBitmapCanvas::release_handle(HDC context) {
    if (m_own) {
        assert(context == m_own.get());
        m_own.reset();
        std::erase(s_lent, this);
    } else {
        gdi::OwnedSurface adopted(context);
    }
}

TColor TBitmapCanvas::stored_pixel(int x, int y) {
    return m_bitmap.stored_pixel(x, y);
}

void TBitmapCanvas::changing() {
    m_bitmap.unshare();
}

void TBitmapCanvas::changed() {
    m_bitmap.Changed();
}

} // namespace vcl

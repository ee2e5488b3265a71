#include "TBitmapCanvas.h"

#include "TBitmap.h"
#include "bitmap_image.h"
#include "exceptions.h"

#include <algorithm>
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
    if (m_owns_context)
        release_context();
}

void TBitmapCanvas::create_handle() {
    gdi::OwnedDC context(CreateCompatibleDC(nullptr));
    if (!context)
        throw EInvalidOperation(std::string(SNoCanvasHandle));
    // Only a private image may be selected: a shared one may already be in a sharer's context.
    m_bitmap.unshare();
    s_lent.push_back(this);

    m_default_bitmap = GetCurrentObject(context.get(), OBJ_BITMAP);
    attach(context.release());
    m_owns_context = true;
    select_pixels();
    // An empty bitmap's context holds only the context's own 1x1 bitmap. Moved out of reach of
    // every coordinate from (0, 0) on, it takes nothing that is drawn on the context and gives
    // nothing to a transfer from it, as a bitmap without pixels should.
    if (!m_bitmap.m_image)
        SetViewportOrgEx(handle(), 1, 1, nullptr);
}

void TBitmapCanvas::select_pixels() {
    if (!m_owns_context)
        return;
    BitmapImage* image = m_bitmap.m_image.get();
    SelectObject(handle(), image ? image->handle() : m_default_bitmap);
}

void TBitmapCanvas::release_handle(HDC context) {
    if (m_owns_context)
        delete_own(context);
    else
        delete_adopted(context);
}

void TBitmapCanvas::delete_own(HDC context) {
    SelectObject(context, m_default_bitmap);
    DeleteDC(context);
    m_owns_context = false;
    std::erase(s_lent, this);
}

// Deleting the context first frees the bitmap its maker selected into it. If that is still the
// context's default bitmap, it went with the context, and deleting its stale handle fails
// harmlessly.
void TBitmapCanvas::delete_adopted(HDC context) {
    const HGDIOBJ selected = GetCurrentObject(context, OBJ_BITMAP);
    DeleteDC(context);
    DeleteObject(selected);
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

#pragma once

// The canvas of a TBitmap, made on the bitmap's first Canvas() and kept for its life.
//
// Its context is either its own, made on demand with the bitmap's pixels selected into it, or
// one adopted through set_Handle, such as a 1-bit mask surface: then that surface is what the
// canvas reads and what drawing the bitmap shows. The canvas owns an adopted context together
// with the bitmap selected into it, and deletes both when it lets the context go: when another
// handle is set, when the bitmap gets other pixels (Assign, loading, a new size or format) and
// when the bitmap is destroyed. A bitmap can be selected into one context at a time, so making
// an own context gives a shared bitmap its private copy first, even for measuring text.
//
// Own contexts are lent for the message being handled only. release_bitmap_contexts, which the
// application calls after each message, deletes them all, so that what a caller set directly
// on one does not outlast the message; the next use makes a new one with the canvas's own
// font and brush. Adopted contexts are never released that way.

#include "TCanvas.h"
#include "platform/gdi/owned_handles.h"

namespace vcl {

class TBitmap;

class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : m_bitmap(bitmap) {}
    ~TBitmapCanvas() override;

    // The context, own or adopted, if there is one; nothing is made or prepared.
    [[nodiscard]] HDC context() const { return handle(); }
    void release_context();
    void release_own_context();
    // After the bitmap copied its shared pixels: an own context takes the copy.
    void select_pixels();

protected:
    void create_handle() override;
    void release_handle(HDC) override;
    TColor stored_pixel(int x, int y) override;
    void changing() override;
    void changed() override;

private:
    TBitmap& m_bitmap;
    gdi::LentContext m_own; // the context, while it is the canvas's own
};

// Deletes every bitmap canvas's own context. The application calls it after each message.
void release_bitmap_contexts();

} // namespace vcl

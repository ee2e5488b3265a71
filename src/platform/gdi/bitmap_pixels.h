#pragma once

// What this layer offers beyond the platform's own calls for a bitmap's pixel memory: direct
// access to it, for the picture layer's loading and the window system's presenting, and
// bitmaps over a display's pixels.

#include "gdi.h"
#include "pixel_view.h"

#include <optional>

namespace gdi {

// The pixels of a live bitmap, to read and write; nullopt for anything else. A copy still
// sharing its source's pixels (copy_bitmap) takes its own first, and so do the copies sharing
// this bitmap's. The view is valid until the bitmap is deleted, and for writing only until
// the bitmap is next copied. Writers keep bits 24 to 31 of 32-bit pixels zero: the transfers
// rely on it.
[[nodiscard]] std::optional<PixelView> bitmap_pixels(HBITMAP);

// The pixels of a live bitmap, to read only: nothing is copied. The view is valid until the
// bitmap is deleted or next written by anyone.
[[nodiscard]] std::optional<PixelView> bitmap_pixels_to_read(HBITMAP);

// The context that has the bitmap selected now, in its current state: the one record of
// which context holds a bitmap, for drawing a bitmap from the context that draws on it.
// nullptr for none, and for anything but a live bitmap.
[[nodiscard]] HDC context_holding(HBITMAP);

// A new bitmap of the same size, format and pixels, the caller's, with its memory allocated
// now; nullptr for anything but a live bitmap, or when its pixels cannot be allocated. It
// shares the source's pixels until either is written: a transfer that writes all of the copy
// then makes its pixels from the shared ones in the same pass, and any other writing copies
// them first.
[[nodiscard]] HBITMAP copy_bitmap(HBITMAP);

// A 32-bit bitmap, the caller's, drawn in place in pixels the caller owns: a display's surface,
// which the window system draws in and the display shows without a copy. The pixels must stay
// valid until the bitmap is deleted, and keep bits 24 to 31 zero as every writer here does.
// nullptr unless the view is 32-bit, within the size limits of every bitmap, and its rows
// follow each other without padding.
[[nodiscard]] HBITMAP bitmap_over(const PixelView&);

} // namespace gdi

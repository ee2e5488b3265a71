#pragma once

// What this graphics layer offers beyond the platform's own calls: direct access to a
// bitmap's pixels, and bitmaps over a display's pixels, for the window system's presenting
// and the picture layer's loading, antialiased shapes for drawn controls, and the
// observability that tests rely on (live object counts and injected allocation failures).

#include "gdi.h"
#include "pixel_view.h"

#include <cstddef>
#include <optional>

namespace gdi {

// The pixels of a live bitmap; nullopt for anything else. The view is valid until the bitmap
// is deleted. Writers keep bits 24 to 31 of 32-bit pixels zero: the transfers rely on it.
[[nodiscard]] std::optional<PixelView> bitmap_pixels(HBITMAP);

// A new bitmap of the same size, format and pixels, the caller's: one pass over the pixels, as
// a picture's private copy wants. nullptr for anything but a live bitmap, or when its pixels
// cannot be allocated.
[[nodiscard]] HBITMAP copy_bitmap(HBITMAP);

// A 32-bit bitmap, the caller's, drawn in place in pixels the caller owns: a display's surface,
// which the window system draws in and the display shows without a copy. The pixels must stay
// valid until the bitmap is deleted, and keep bits 24 to 31 zero as every writer here does.
// nullptr unless the view is 32-bit, within the size limits of every bitmap, and its rows
// follow each other without padding.
[[nodiscard]] HBITMAP bitmap_over(const PixelView&);

// Antialiased shapes in logical coordinates, clipped like every other drawing call. The
// ellipse fills (or strokes, with the given line width) the ellipse inscribed in the rectangle;
// the stroke lies inside the rectangle. Each pixel is blended by the exact area it has inside
// the shape; on a 1-bit bitmap, pixels at least half inside take the colour's bit. A line
// width that is not positive fails.
BOOL fill_ellipse(HDC, const RECT&, COLORREF);
BOOL stroke_ellipse(HDC, const RECT&, COLORREF, float line_width);

enum class ObjectKind : std::uint8_t { DeviceContext, Bitmap, Brush, Font };

// Objects made and not yet deleted; stock objects are not counted.
[[nodiscard]] std::size_t live_objects(ObjectKind);
[[nodiscard]] std::size_t live_objects();

// Fault injection for tests: after `skip` allocations of that resource from this call on (0:
// none), the next `count` fail, as if memory or handles had run out. One fault is armed per
// resource at a time; disarm_faults() clears them all.
enum class Resource : std::uint8_t { BitmapPixels, DeviceContext, Brush, Font, GlyphCache };
void fail_allocation(Resource, int skip = 0, int count = 1);
void disarm_faults();
// Allocations of that resource tried since the start, failed ones included: the difference
// over a stretch of code is how many faults it can meet.
[[nodiscard]] std::size_t allocations_tried(Resource);

} // namespace gdi

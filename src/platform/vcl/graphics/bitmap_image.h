#pragma once

// The pixels of a TBitmap: a GDI bitmap of a fixed size and format, shared by the bitmaps
// that were assigned from one another until one of them changes its pixels. An image is never
// changed while it is shared: a bitmap about to draw on a shared image first copies it.

#include "TPixelFormat.h"
#include "platform/gdi/owned_handles.h"
#include "platform/gdi/pixel_view.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

struct DecodedImage;

class BitmapImage {
public:
    // These throw EOutOfResources when the graphics layer cannot allocate the pixels.

    // White pixels; width and height positive.
    [[nodiscard]] static std::shared_ptr<BitmapImage> create(int width, int height, TPixelFormat);
    [[nodiscard]] static std::shared_ptr<BitmapImage> create(const DecodedImage&);
    // A new image of that size and format: these pixels where both images have them,
    // converted to the format, and white elsewhere.
    [[nodiscard]] std::shared_ptr<BitmapImage> copied(int width, int height, TPixelFormat) const;

    [[nodiscard]] HBITMAP handle() const { return m_bitmap.get(); }
    [[nodiscard]] int width() const { return m_size.width; }
    [[nodiscard]] int height() const { return m_size.height; }
    [[nodiscard]] TPixelFormat format() const;

    // CLR_INVALID outside the image.
    [[nodiscard]] COLORREF pixel(int x, int y) const;
    // Every pixel, top-down, as 0x00RRGGBB.
    [[nodiscard]] std::vector<std::uint32_t> rgb_pixels() const;

private:
    BitmapImage(gdi::OwnedObject, gdi::PixelView);

    // The pixels, asked of the graphics layer at each use: a copy's move when it is first
    // written, since it shares its source's until then (gdi::copy_bitmap).
    [[nodiscard]] gdi::PixelView pixels() const;
    [[nodiscard]] gdi::PixelView pixels_to_write();

    [[nodiscard]] static std::shared_ptr<BitmapImage> allocate(int width, int height, TPixelFormat);
    // Throws EOutOfResources for a null bitmap.
    [[nodiscard]] static std::shared_ptr<BitmapImage> adopt(gdi::OwnedObject bitmap);
    [[nodiscard]] static std::uint32_t rgb(const gdi::PixelView&, int x, int y);
    static void set_rgb(const gdi::PixelView&, int x, int y, std::uint32_t);
    void fill_white();
    [[nodiscard]] std::size_t row_bytes() const;

    gdi::OwnedObject m_bitmap;
    struct Layout {
        int width;
        int height;
        gdi::PixelFormat format;
    } m_size;
};

} // namespace vcl

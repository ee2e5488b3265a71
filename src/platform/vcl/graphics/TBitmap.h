#pragma once

// A picture in memory, 1-bit or colour, with a canvas to draw on it.
//
// Bitmaps assigned from one another share their pixels until one of them changes: the first
// change through its canvas (a drawing operation, or handing out Canvas().Handle()) gives that
// bitmap a private copy first. Reading pixels never copies. An empty bitmap is 0 by 0, or has
// one side of 0, holds no pixels and draws nothing.
//
// OnChange tells the owner (a TPicture) each time the pixels were replaced (Assign, loading,
// a new size or format) or drawn on through the canvas's own operations; drawing directly on
// Canvas().Handle() tells nothing.

#include "TColor.h"
#include "TGraphic.h"
#include "TPixelFormat.h"

#include <cstdint>
#include <memory>
#include <span>

namespace vcl {

class BitmapImage;
class TBitmapCanvas;

class TBitmap final : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    [[nodiscard]] int Width() const override { return m_width; }
    [[nodiscard]] int Height() const override { return m_height; }
    // Keep the pixels at the top left that still fit; new ones are white. Negative sizes are
    // taken as 0. These and set_PixelFormat throw EOutOfResources when the graphics layer
    // cannot allocate the pixels, and leave the bitmap as it was.
    void set_Width(int);
    void set_Height(int);
    void SetSize(int width, int height);
    [[nodiscard]] TPixelFormat PixelFormat() const { return m_pixel_format; }
    // Converts the pixels: to 1 bit, each becomes the nearer of black and white.
    void set_PixelFormat(TPixelFormat);

    // Made on first use and kept for the bitmap's life.
    [[nodiscard]] TCanvas& Canvas();

    // Shares the source's pixels; nullptr empties the bitmap.
    void Assign(const TBitmap* source);

    // A BMP file from the stream's position, which is left just after it; a stream at its end
    // empties the bitmap. 24-bit and other colour files load as pf24bit, 1-bit ones as pf1bit.
    void LoadFromStream(std::istream&) override;
    // The bytes of a BMP file; no bytes empties the bitmap.
    void load_from_bytes(std::span<const std::uint8_t>);
    // A 24-bit BMP file; nothing for an empty bitmap.
    void SaveToStream(std::ostream&) const override;

    // Whether both bitmaps hold the same pixel data rather than equal copies: for tests.
    [[nodiscard]] bool shares_pixels_with(const TBitmap&) const;

private:
    friend class TBitmapCanvas;

    void draw(HDC, const TRect&, TCopyMode) const override;
    void unshare();
    void replace_pixels(std::shared_ptr<BitmapImage>, int width, int height, TPixelFormat);
    [[nodiscard]] std::shared_ptr<BitmapImage> resized(int width, int height, TPixelFormat) const;
    [[nodiscard]] TColor stored_pixel(int x, int y) const;

    std::shared_ptr<BitmapImage> m_image; // null exactly while the bitmap is empty
    int m_width = 0;
    int m_height = 0;
    TPixelFormat m_pixel_format = pf24bit;
    std::unique_ptr<TBitmapCanvas> m_canvas;
};

} // namespace vcl

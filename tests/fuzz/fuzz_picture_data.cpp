// Feeds arbitrary bytes to a picture's stored data as the window's description gives it: the
// envelope is split, the BMP file inside is loaded into a bitmap of the graphics layer and the
// bitmap is drawn. A refusal is the reader's error (bad data) or EOutOfResources (a picture too
// large for the layer); anything else thrown, a crash or a sanitizer report is a fault. What
// loads must hold the reader's pixels, draw them unchanged, survive a round trip through the
// envelope, and give back every object it made.

#include "platform/gdi/live_objects.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TCanvas.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/readers/bmp_reader.h"
#include "platform/vcl/readers/picture_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

constexpr int target_side = 16;

std::uint32_t rgb_of(COLORREF colour) {
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

// The reader's own pixel, as 0x00RRGGBB: a 1-bit picture's bits are black and white.
std::uint32_t decoded_pixel(const vcl::DecodedImage& image, int x, int y) {
    if (image.format == base::PixelFormat::Rgb32)
        return image.rgb[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
    const std::uint8_t byte = image.mono[std::size_t(y) * image.mono_pitch() + std::size_t(x / 8)];
    return (byte << (x % 8) & 0x80) ? 0xFFFFFF : 0;
}

void check_loaded(std::span<const std::uint8_t> file) {
    const vcl::ReadResult<vcl::DecodedImage> read = vcl::decode_bmp(file);
    if (read.is_error())
        return;
    const vcl::DecodedImage& decoded = read.value();
    vcl::TBitmap bitmap;
    bitmap.load_from_bytes(file);
    if (bitmap.Width() != decoded.width || bitmap.Height() != decoded.height)
        std::abort();

    // Into a small colour target through a canvas, as a pane paints.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP target = CreateBitmap(target_side, target_side, 1, 32, nullptr);
    if (!dc || !target)
        std::abort();
    const HGDIOBJ previous = SelectObject(dc, target);
    {
        vcl::TCanvas canvas;
        canvas.set_Handle(dc);
        canvas.Brush().set_Color(vcl::clWhite);
        canvas.Font().set_Color(vcl::clBlack);
        canvas.Draw(0, 0, &bitmap);
        vcl::TCanvas& own = bitmap.Canvas();
        const int width = std::min(decoded.width, target_side);
        const int height = std::min(decoded.height, target_side);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t want = decoded_pixel(decoded, x, y);
                if (rgb_of(own.Pixels(x, y)) != want || rgb_of(GetPixel(dc, x, y)) != want)
                    std::abort();
            }
        }
        canvas.set_Handle(nullptr);
    }
    SelectObject(dc, previous);
    DeleteObject(target);
    DeleteDC(dc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto envelope = vcl::decode_picture_data(bytes);
    if (envelope.is_error())
        return 0;
    const vcl::PictureData& picture = envelope.value();
    const std::vector<std::uint8_t> again =
        vcl::encode_picture_data(picture.class_name, picture.graphic);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        std::abort();

    const std::size_t live = gdi::live_objects();
    try {
        check_loaded(picture.graphic);
    } catch (const vcl::EInvalidGraphic&) {
    } catch (const vcl::EOutOfResources&) {
    }
    if (gdi::live_objects() != live)
        std::abort();
    return 0;
}

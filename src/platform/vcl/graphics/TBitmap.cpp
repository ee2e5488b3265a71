#include "TBitmap.h"

#include "TBitmapCanvas.h"
#include "bitmap_image.h"
#include "bmp_writer.h"
#include "exceptions.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/vcl/readers/bmp_reader.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

namespace vcl {
namespace {

std::size_t read_some(std::istream& stream, std::span<std::uint8_t> into) {
    stream.read(reinterpret_cast<char*>(into.data()), std::streamsize(into.size()));
    return std::size_t(stream.gcount());
}

// A BMP file from the stream: as many bytes as its header announces, or fewer if the stream
// ends first. It is read in pieces, so that a header announcing more than the stream holds
// costs no more memory than the stream's bytes.
std::vector<std::uint8_t> read_bmp_file(std::istream& stream) {
    std::vector<std::uint8_t> bytes(bmp_file_header_size);
    bytes.resize(read_some(stream, bytes));
    if (bytes.empty())
        return bytes;
    const ReadResult<std::size_t> header = bmp_announced_size(bytes);
    if (header.is_error())
        throw EInvalidGraphic(header.error().message);
    const std::size_t announced = header.value();
    constexpr std::size_t piece = 1 << 16;
    while (bytes.size() < announced) {
        const std::size_t had = bytes.size();
        const std::size_t wanted = std::min(piece, announced - had);
        bytes.resize(had + wanted);
        const std::size_t got = read_some(stream, std::span(bytes).subspan(had));
        bytes.resize(had + got);
        if (got < wanted)
            break;
    }
    return bytes;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // The canvas lets go of the pixels before they are released.
    m_canvas.reset();
}

void TBitmap::set_Width(int width) {
    SetSize(width, m_height);
}

void TBitmap::set_Height(int height) {
    SetSize(m_width, height);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    replace_pixels(resized(width, height, m_pixel_format), width, height, m_pixel_format);
}

void TBitmap::set_PixelFormat(TPixelFormat format) {
    if (format == m_pixel_format)
        return;
    replace_pixels(resized(m_width, m_height, format), m_width, m_height, format);
}

TCanvas& TBitmap::Canvas() {
    if (!m_canvas)
        m_canvas = std::make_unique<TBitmapCanvas>(*this);
    return *m_canvas;
}

void TBitmap::Assign(const TBitmap* source) {
    if (source == this)
        return;
    if (!source) {
        replace_pixels(nullptr, 0, 0, m_pixel_format);
        return;
    }
    replace_pixels(source->m_image, source->m_width, source->m_height, source->m_pixel_format);
}

void TBitmap::LoadFromStream(std::istream& stream) {
    load_from_bytes(read_bmp_file(stream));
}

void TBitmap::load_from_bytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        replace_pixels(nullptr, 0, 0, m_pixel_format);
        return;
    }
    const ReadResult<DecodedImage> read = decode_bmp(bytes);
    if (read.is_error())
        throw EInvalidGraphic(read.error().message);
    const DecodedImage& decoded = read.value();
    const TPixelFormat format = decoded.format == gdi::PixelFormat::Mono1 ? pf1bit : pf24bit;
    replace_pixels(BitmapImage::create(decoded), decoded.width, decoded.height, format);
}

void TBitmap::SaveToStream(std::ostream& stream) const {
    if (Empty())
        return;
    const std::vector<std::uint8_t> bytes = encode_bmp(m_width, m_height, m_image->rgb_pixels());
    stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!stream)
        throw EWriteError("Erreur d'écriture dans le flux");
}

bool TBitmap::shares_pixels_with(const TBitmap& other) const {
    return m_image && m_image == other.m_image;
}

void TBitmap::draw(HDC target, const TRect& rect, TCopyMode mode) const {
    const auto transfer = [&](HDC source) {
        StretchBlt(target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   source, 0, 0, m_width, m_height, mode);
    };
    // What the canvas shows is the source: an adopted surface rather than the stored pixels.
    if (m_canvas && m_canvas->context()) {
        transfer(m_canvas->context());
        return;
    }
    // A bitmap can be selected into one context at a time: the one that draws on it, if any.
    if (const HDC holder = gdi::context_holding(m_image->handle())) {
        transfer(holder);
        return;
    }
    const gdi::OwnedDC scratch(CreateCompatibleDC(nullptr));
    if (!scratch)
        throw EInvalidOperation(std::string(SNoCanvasHandle));
    const HGDIOBJ previous = SelectObject(scratch.get(), m_image->handle());
    transfer(scratch.get());
    SelectObject(scratch.get(), previous);
}

void TBitmap::unshare() {
    if (!m_image || m_image.use_count() == 1)
        return;
    std::shared_ptr<BitmapImage> copy = m_image->copied(m_width, m_height, m_pixel_format);
    m_image.swap(copy);
    // The other sharers keep the old pixels; an own context takes the copy.
    if (m_canvas)
        m_canvas->select_pixels();
}

void TBitmap::replace_pixels(std::shared_ptr<BitmapImage> image, int width, int height,
                             TPixelFormat format) {
    const std::shared_ptr<BitmapImage> previous = std::exchange(m_image, std::move(image));
    m_width = width;
    m_height = height;
    m_pixel_format = format;
    // The canvas lets go of the old pixels while `previous` still keeps them alive.
    if (m_canvas)
        m_canvas->release_context();
    Changed();
}

std::shared_ptr<BitmapImage> TBitmap::resized(int width, int height, TPixelFormat format) const {
    if (width == 0 || height == 0)
        return nullptr;
    if (!m_image)
        return BitmapImage::create(width, height, format);
    return m_image->copied(width, height, format);
}

TColor TBitmap::stored_pixel(int x, int y) const {
    return TColor(m_image ? m_image->pixel(x, y) : CLR_INVALID);
}

} // namespace vcl

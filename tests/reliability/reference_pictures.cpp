#include "reference_pictures.h"

#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/resource.h"

#include <map>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>

namespace reliability {
namespace {

// FNV-1a over the size, the format and the pixels.
std::uint64_t hash_of(const Picture& picture) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(std::uint32_t(picture.width));
    mix(std::uint32_t(picture.height));
    mix(picture.mono ? 1 : 0);
    for (std::uint32_t pixel : picture.pixels)
        mix(pixel);
    return hash;
}

std::uint32_t little_endian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    if (at + std::size_t(size) > bytes.size())
        throw std::runtime_error("BMP file too short");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

// The stored pictures are 24-bit, uncompressed, bottom-up files: that is all this reads.
Picture read_bmp24(std::span<const std::uint8_t> file) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        throw std::runtime_error("not a BMP file");
    const std::uint32_t offset = little_endian(file, 10, 4);
    const int width = int(little_endian(file, 18, 4));
    const int height = int(little_endian(file, 22, 4));
    if (little_endian(file, 28, 2) != 24 || little_endian(file, 30, 4) != 0 || width <= 0 ||
        height <= 0)
        throw std::runtime_error("not an uncompressed bottom-up 24-bit BMP file");
    const std::size_t pitch = (std::size_t(width) * 3 + 3) / 4 * 4;
    if (offset + pitch * std::size_t(height) > file.size())
        throw std::runtime_error("BMP pixels cut short");
    Picture picture{width, height, false, {}, 0};
    picture.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &file[offset + pitch * std::size_t(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* bgr = row + 3 * x;
            picture.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
        }
    }
    return picture;
}

// The BMP file a pane's Picture.Data carries, past its envelope: a length byte, the class
// name and a 4-byte length.
Picture stored_picture(const vcl::FormNode& form, const std::string& pane) {
    for (const vcl::FormNode& child : form.children) {
        const vcl::FormProperty* data =
            child.name == pane ? child.find_property("Picture.Data") : nullptr;
        if (!data)
            continue;
        const auto bytes = data->as_bytes();
        if (bytes.is_error() || bytes.value().empty())
            throw std::runtime_error(pane + ".Picture.Data is not binary");
        const std::span<const std::uint8_t> envelope = bytes.value();
        const std::size_t header = 1 + std::size_t(envelope[0]) + 4;
        if (envelope.size() < header)
            throw std::runtime_error(pane + ".Picture.Data is cut short");
        return read_bmp24(envelope.subspan(header));
    }
    throw std::runtime_error(pane + " has no Picture.Data");
}

template <typename PixelOf>
PictureRef per_pixel(const Picture& shape, bool mono, PixelOf pixel_of) {
    Picture result{shape.width, shape.height, mono, {}, 0};
    result.pixels.resize(shape.pixels.size());
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x)
            result.pixels[std::size_t(y) * std::size_t(shape.width) + std::size_t(x)] =
                pixel_of(x, y);
    }
    return intern(std::move(result));
}

// The formulas' results by their inputs: pictures are interned, so an input's address names
// its content for as long as the program runs.
using Inputs = std::tuple<int, const Picture*, const Picture*, std::uint32_t>;

template <typename Make>
PictureRef remembered(Inputs inputs, Make make) {
    static std::mutex s_lock;
    static std::map<Inputs, PictureRef> s_results;
    {
        const std::lock_guard lock(s_lock);
        if (auto it = s_results.find(inputs); it != s_results.end())
            return it->second;
    }
    PictureRef result = make();
    const std::lock_guard lock(s_lock);
    s_results.emplace(inputs, result);
    return result;
}

} // namespace

PictureRef intern(Picture picture) {
    static std::mutex s_lock;
    static std::multimap<std::uint64_t, PictureRef> s_pictures;
    picture.hash = hash_of(picture);
    const std::lock_guard lock(s_lock);
    const auto [first, last] = s_pictures.equal_range(picture.hash);
    for (auto it = first; it != last; ++it) {
        const Picture& known = *it->second;
        if (known.width == picture.width && known.height == picture.height &&
            known.mono == picture.mono && known.pixels == picture.pixels)
            return it->second;
    }
    auto shared = std::make_shared<const Picture>(std::move(picture));
    s_pictures.emplace(shared->hash, shared);
    return shared;
}

const Sources& stored_sources() {
    static const Sources s_sources = [] {
        const auto resource = vcl::find_resource("TFORM1");
        if (!resource)
            throw std::runtime_error("no stored description TFORM1");
        const auto form = vcl::read_form_text(*resource);
        if (form.is_error())
            throw std::runtime_error(form.error().message);
        return Sources{intern(stored_picture(form.value(), "A")),
                       intern(stored_picture(form.value(), "Fond"))};
    }();
    return s_sources;
}

std::uint32_t pixel_of(COLORREF colour) {
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

COLORREF colorref_of(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

std::uint32_t shown_pixel(const Picture& picture, int x, int y, std::uint32_t text) {
    const std::uint32_t pixel = picture.at(x, y);
    if (!picture.mono)
        return pixel;
    return pixel != 0 ? white_pixel : text;
}

// 1 where A shows its key colour, the pixel at (0, 0).
PictureRef mask_of(const Picture& a) {
    return remembered({1, &a, nullptr, 0}, [&] {
        const std::uint32_t key = a.at(0, 0);
        return per_pixel(a, true,
                         [&](int x, int y) { return a.at(x, y) == key ? white_pixel : 0; });
    });
}

// Fond AND pane 1 drawn onto colour; Fond itself when pane 1 is empty.
PictureRef cut_hole(const Picture& fond, const Picture* pane1, std::uint32_t text) {
    return remembered({2, &fond, pane1, text}, [&] {
        if (!pane1)
            return per_pixel(fond, false, [&](int x, int y) { return fond.at(x, y); });
        return per_pixel(fond, false, [&](int x, int y) {
            const bool inside = x < pane1->width && y < pane1->height;
            return fond.at(x, y) & (inside ? shown_pixel(*pane1, x, y, text) : white_pixel);
        });
    });
}

// DSPDxax is D ^ (S & (P ^ D)); with the black brush, P = 0, that is D AND NOT S: black
// where the source is white, A AND NOT t where a 1-bit source shows its 0 bits in t.
PictureRef prepare_picture(const Picture& a, const Picture* pane1, std::uint32_t text) {
    return remembered({3, &a, pane1, text}, [&] {
        if (!pane1)
            return per_pixel(a, false, [&](int x, int y) { return a.at(x, y); });
        return per_pixel(a, false, [&](int x, int y) {
            if (x >= pane1->width || y >= pane1->height)
                return a.at(x, y);
            return a.at(x, y) & ~shown_pixel(*pane1, x, y, text) & white_pixel;
        });
    });
}

// Pane 2 OR pane 3; pane 2 alone when pane 3 is empty; nothing without pane 2.
PictureRef fill_hole(const Picture* pane2, const Picture* pane3, std::uint32_t text) {
    if (!pane2)
        return nullptr;
    return remembered({4, pane2, pane3, text}, [&] {
        return per_pixel(*pane2, false, [&](int x, int y) {
            const std::uint32_t base = pane2->at(x, y);
            if (!pane3 || x >= pane3->width || y >= pane3->height)
                return base;
            return base | shown_pixel(*pane3, x, y, text);
        });
    });
}

} // namespace reliability

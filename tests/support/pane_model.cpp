/*
 * Computes the expected pane pictures with per-pixel Boolean formulas and shares equal results.
 * The formulas go through remembered(), which looks their inputs up by address and on a miss has
 * per_pixel() build the image and pass it to intern(), which returns the one shared object for
 * that content. ExpectedPanes interns A and Fond and chains the formulas, mask first. Both tables
 * are static, mutex-guarded and never emptied; pictures given to the formulas must come from
 * intern(), or their addresses would not be lasting keys.
 */
#include "support/pane_model.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace test_support {
namespace {

// FNV-1a over the size, the format and the pixels as 0x00RRGGBB words.
std::uint64_t hash_of(const Image& image, bool mono) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    // Size and format are mixed in too, so equal pixels laid out as 2x3 and 3x2, or held as 1-bit
    // and colour, normally hash apart.
    mix(std::uint32_t(image.width()));
    mix(std::uint32_t(image.height()));
    mix(mono ? 1 : 0);
    for (const Rgb pixel : image.pixels())
        mix(std::uint32_t(pixel.r) << 16 | std::uint32_t(pixel.g) << 8 | pixel.b);
    return hash;
}

template <typename PixelOf>
PictureRef per_pixel(const PanePicture& shape, bool mono, PixelOf pixel_of) {
    std::vector<Rgb> pixels;
    pixels.reserve(shape.image.pixels().size());
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x)
            pixels.push_back(pixel_of(x, y));
    }
    return intern(Image(shape.width(), shape.height(), std::move(pixels)), mono);
}

// The formulas' results by their inputs: pictures are interned, so an input's address names
// its content for as long as the program runs.
using Inputs = std::tuple<int, const PanePicture*, const PanePicture*, Rgb>;

// The first input is the formula's number, which keeps formulas fed the same pictures apart.
// make() runs outside the lock: two threads may compute the same result, but both get the same
// interned object and emplace keeps the first entry.
template <typename Make>
PictureRef remembered(const Inputs& inputs, Make make) {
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

bool inside(const PanePicture& picture, int x, int y) {
    return x < picture.width() && y < picture.height();
}

} // namespace

PictureRef intern(Image image, bool mono) {
    static std::mutex s_lock;
    static std::multimap<std::uint64_t, PictureRef> s_pictures;
    const std::uint64_t hash = hash_of(image, mono);
    const std::lock_guard lock(s_lock);
    const auto [first, last] = s_pictures.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const PanePicture& known = *it->second;
        // Different contents can share a hash, so only a full comparison decides that a picture is
        // known.
        if (known.mono == mono && known.image == image)
            return it->second;
    }
    auto shared = std::make_shared<const PanePicture>(PanePicture{std::move(image), mono, hash});
    s_pictures.emplace(hash, shared);
    return shared;
}

Rgb shown_pixel(const PanePicture& picture, int x, int y, Rgb text) {
    const Rgb pixel = picture.at(x, y);
    if (!picture.mono)
        return pixel;
    return pixel == white ? white : text;
}

Image shown(const PanePicture& picture, Rgb text) {
    Image image(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            image.set(x, y, shown_pixel(picture, x, y, text));
    }
    return image;
}

PictureRef mask_of(const PanePicture& a) {
    // The mask does not depend on the text colour, so the lookup uses a fixed black.
    return remembered({1, &a, nullptr, black}, [&] {
        const Rgb key = a.at(0, 0);
        return per_pixel(a, true, [&](int x, int y) { return a.at(x, y) == key ? white : black; });
    });
}

PictureRef cut_hole(const PanePicture& fond, const PanePicture* pane1, Rgb text) {
    return remembered({2, &fond, pane1, text}, [&] {
        if (!pane1)
            return per_pixel(fond, false, [&](int x, int y) { return fond.at(x, y); });
        return per_pixel(fond, false, [&](int x, int y) {
            // White leaves Fond unchanged, so pixels beyond pane 1 are kept. For Fond (200, 100,
            // 50), a 1 bit keeps the pixel, while a 0 bit gives black with black text and (200, 0,
            // 0) with text (255, 0, 0).
            return fond.at(x, y) & (inside(*pane1, x, y) ? shown_pixel(*pane1, x, y, text) : white);
        });
    });
}

// The step's operation is D ^ (S & (P ^ D)); with the black brush, P = 0, that is D AND NOT
// S: black where the source is white, A AND NOT t where a 1-bit source shows its 0 bits in t.
PictureRef prepare_picture(const PanePicture& a, const PanePicture* pane1, Rgb text) {
    return remembered({3, &a, pane1, text}, [&] {
        if (!pane1)
            return per_pixel(a, false, [&](int x, int y) { return a.at(x, y); });
        return per_pixel(a, false, [&](int x, int y) {
            if (!inside(*pane1, x, y))
                return a.at(x, y);
            // A 1 bit shows white, whose complement clears the pixel. At a 0 bit with text (255,
            // 0, 0), A's (16, 32, 48) becomes (0, 32, 48).
            return a.at(x, y) & ~shown_pixel(*pane1, x, y, text);
        });
    });
}

PictureRef fill_hole(const PanePicture* pane2, const PanePicture* pane3, Rgb text) {
    if (!pane2)
        return nullptr;
    return remembered({4, pane2, pane3, text}, [&] {
        return per_pixel(*pane2, false, [&](int x, int y) {
            const Rgb base = pane2->at(x, y);
            if (!pane3 || !inside(*pane3, x, y))
                return base;
            // With text (255, 0, 0), a cut pixel (200, 0, 0) and a prepared (0, 32, 48) combine to
            // (200, 32, 48). With black text the cut is black there and A's pixel comes through
            // exactly.
            return base | shown_pixel(*pane3, x, y, text);
        });
    });
}

const char* to_string(PaneHolds holds) {
    switch (holds) {
    case PaneHolds::Nothing:
        return "nothing";
    case PaneHolds::Mask:
        return "the mask";
    case PaneHolds::Cut:
        return "Fond with the figure cut out";
    case PaneHolds::Prepared:
        return "the figure on black";
    case PaneHolds::Composite:
        return "the figure over Fond";
    case PaneHolds::CopyOfA:
        return "a copy of A";
    case PaneHolds::CopyOfFond:
        return "a copy of Fond";
    }
    return "?";
}

ExpectedPanes::ExpectedPanes(Image a, Image fond, Rgb text)
    : m_a(intern(std::move(a))), m_fond(intern(std::move(fond))), m_text(text) {}

bool ExpectedPanes::is_background(int x, int y) const {
    return m_a->at(x, y) == m_a->at(0, 0);
}

PictureRef ExpectedPanes::picture(PaneHolds holds) const {
    const PictureRef mask = mask_of(*m_a);
    switch (holds) {
    case PaneHolds::Nothing:
        return nullptr;
    case PaneHolds::Mask:
        return mask;
    case PaneHolds::Cut:
        return cut_hole(*m_fond, mask.get(), m_text);
    case PaneHolds::Prepared:
        return prepare_picture(*m_a, mask.get(), m_text);
    case PaneHolds::Composite:
        // The raw pointers stay valid after the temporaries go, since intern() keeps its pictures.
        return fill_hole(cut_hole(*m_fond, mask.get(), m_text).get(),
                         prepare_picture(*m_a, mask.get(), m_text).get(), m_text);
    case PaneHolds::CopyOfA:
        // Without a mask the copy has A's content and format, so interning gives back m_a itself.
        return prepare_picture(*m_a, nullptr, m_text);
    case PaneHolds::CopyOfFond:
        return cut_hole(*m_fond, nullptr, m_text);
    }
    return nullptr;
}

Image ExpectedPanes::shown(PaneHolds holds) const {
    const PictureRef held = picture(holds);
    // Qualified because the member function hides the free one of the same name.
    return held ? test_support::shown(*held, m_text) : Image();
}

} // namespace test_support

// Feeds arbitrary bytes to the font engine's UTF-8 decoder and compares it with a decoder
// written here after the WHATWG Encoding Standard's UTF-8 decoder, which replaces each maximal
// ill-formed subpart by one U+FFFD as Unicode recommends: both must give the same code points.
// Each call must consume one to four bytes and return a scalar value. Then the bytes are
// measured and drawn as text, which looks up and caches a glyph for whatever was decoded.

#include "platform/base/utf8.h"
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::vector<char32_t> reference_decode(std::string_view text) {
    std::vector<char32_t> out;
    int needed = 0;
    int seen = 0;
    char32_t code_point = 0;
    unsigned lower = 0x80;
    unsigned upper = 0xBF;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned byte = static_cast<unsigned char>(text[i]);
        if (needed == 0) {
            if (byte <= 0x7F) {
                out.push_back(byte);
            } else if (byte >= 0xC2 && byte <= 0xDF) {
                needed = 1;
                code_point = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                lower = byte == 0xE0 ? 0xA0 : 0x80;
                upper = byte == 0xED ? 0x9F : 0xBF;
                needed = 2;
                code_point = byte & 0x0F;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                lower = byte == 0xF0 ? 0x90 : 0x80;
                upper = byte == 0xF4 ? 0x8F : 0xBF;
                needed = 3;
                code_point = byte & 0x07;
            } else {
                out.push_back(base::replacement_character);
            }
            continue;
        }
        if (byte < lower || byte > upper) {
            // The sequence ends before this byte, which starts the next one.
            needed = seen = 0;
            code_point = 0;
            lower = 0x80;
            upper = 0xBF;
            out.push_back(base::replacement_character);
            --i;
            continue;
        }
        lower = 0x80;
        upper = 0xBF;
        code_point = code_point << 6 | (byte & 0x3F);
        if (++seen == needed) {
            out.push_back(code_point);
            needed = seen = 0;
            code_point = 0;
        }
    }
    if (needed != 0)
        out.push_back(base::replacement_character);
    return out;
}

// A context with a small bitmap and a font, made once: faces and glyphs stay cached between
// inputs, as in the program.
struct TextSurface {
    TextSurface() {
        LOGFONT request{};
        request.lfHeight = -13;
        std::strcpy(request.lfFaceName, "Arial");
        font = CreateFontIndirect(&request);
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(64, 16, 1, 32, nullptr);
        if (!font || !dc || !bitmap)
            std::abort();
        previous_bitmap = SelectObject(dc, bitmap);
        previous_font = SelectObject(dc, font);
    }
    // At exit, before the leak check: the last font closes the font library.
    ~TextSurface() {
        SelectObject(dc, previous_font);
        SelectObject(dc, previous_bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        DeleteObject(font);
    }
    TextSurface(const TextSurface&) = delete;
    TextSurface& operator=(const TextSurface&) = delete;

    HFONT font = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous_bitmap = nullptr;
    HGDIOBJ previous_font = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<char32_t> decoded;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t before = position;
        const char32_t code_point = base::next_code_point(text, position);
        if (position <= before || position > before + 4 || position > text.size())
            std::abort();
        if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
            std::abort();
        decoded.push_back(code_point);
    }
    if (decoded != reference_decode(text))
        std::abort();

    static TextSurface surface;
    const std::string_view drawn = text.substr(0, 256);
    SIZE extent{};
    if (!GetTextExtentPoint32(surface.dc, drawn.data(), int(drawn.size()), &extent) ||
        extent.cx < 0)
        std::abort();
    if (!TextOut(surface.dc, 0, 0, drawn.data(), int(drawn.size())))
        std::abort();
    return 0;
}

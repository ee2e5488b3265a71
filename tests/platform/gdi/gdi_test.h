#pragma once

// What the graphics tests share: a fixture that checks every test gives back every object it
// made, a surface (a memory context with its own bitmap) and a reference model of one pixel
// of a transfer, computed bit by bit from the truth table: a different route from the
// engine's word-wide evaluation.

#include "platform/gdi/antialiased.h"
#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/fault_injection.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/vector_width.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace gdi::test {

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            m_live[i] = live_objects(kinds[i]);
    }
    void TearDown() override {
        disarm_faults();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(live_objects(kinds[i]), m_live[i]) << "objects of kind " << i << " leaked";
    }

private:
    static constexpr std::array kinds = {ObjectKind::DeviceContext, ObjectKind::Bitmap,
                                         ObjectKind::Brush, ObjectKind::Font};
    std::array<std::size_t, kinds.size()> m_live{};
};

// A memory context with a bitmap of its own selected; both go when it does.
class Surface {
public:
    Surface(int width, int height, PixelFormat format)
        : m_dc(CreateCompatibleDC(nullptr)),
          m_bitmap(CreateBitmap(width, height, 1, format == PixelFormat::Mono1 ? 1 : 32, nullptr)) {
        m_default = SelectObject(m_dc, m_bitmap);
    }
    ~Surface() {
        SelectObject(m_dc, m_default);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    [[nodiscard]] HDC dc() const { return m_dc; }
    [[nodiscard]] HBITMAP bitmap() const { return m_bitmap; }
    [[nodiscard]] PixelView pixels() const { return *bitmap_pixels(m_bitmap); }
    [[nodiscard]] PixelFormat format() const { return pixels().format; }
    [[nodiscard]] int width() const { return pixels().width; }
    [[nodiscard]] int height() const { return pixels().height; }

    // Raw pixels: 0x00RRGGBB words, or the bit 0 or 1.
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        const PixelView view = pixels();
        if (view.format == PixelFormat::Mono1)
            return (view.row(y)[x / 8] >> (7 - x % 8)) & 1u;
        return view.row32(y)[x];
    }
    void set(int x, int y, std::uint32_t value) const {
        const PixelView view = pixels();
        if (view.format == PixelFormat::Mono1) {
            std::uint8_t& byte = view.row(y)[x / 8];
            const auto mask = std::uint8_t(0x80u >> (x % 8));
            byte = value ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
        } else {
            view.row32(y)[x] = value & 0x00FFFFFFu;
        }
    }
    void fill(std::uint32_t value) const {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                set(x, y, value);
    }
    void randomize(std::mt19937& random) const {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                set(x, y, random());
    }
    [[nodiscard]] std::vector<std::uint32_t> snapshot() const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                pixels.push_back(at(x, y));
        return pixels;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_default;
};

// The pixels of a bitmap as a transfer would read them, without making them its own (a copy
// may still share its source's): 0x00RRGGBB words, or the bit 0 or 1.
inline std::vector<std::uint32_t> shown(HBITMAP bitmap) {
    const PixelView view = *bitmap_pixels_to_read(bitmap);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            pixels.push_back(view.format == PixelFormat::Mono1
                                 ? std::uint32_t(bit_at(view.row(y), x))
                                 : view.row32(y)[x]);
    return pixels;
}

// A brush selected for a scope.
class SelectedBrush {
public:
    SelectedBrush(HDC dc, COLORREF colour)
        : m_dc(dc), m_brush(CreateSolidBrush(colour)), m_previous(SelectObject(dc, m_brush)) {}
    ~SelectedBrush() {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_brush);
    }
    SelectedBrush(const SelectedBrush&) = delete;
    SelectedBrush& operator=(const SelectedBrush&) = delete;

private:
    HDC m_dc;
    HBRUSH m_brush;
    HGDIOBJ m_previous;
};

// The vector widths of the row loops this build has and this processor runs: the portable
// loops always, SSE2 and AVX2 (where the processor has it) on x86-64, NEON on arm64.
inline std::vector<detail::VectorWidth> vector_widths() {
    std::vector<detail::VectorWidth> widths;
    for (const auto width : detail::every_vector_width)
        if (detail::supports(width))
            widths.push_back(width);
    return widths;
}

// The row loops of one vector width for a scope; the width in use before comes back after.
class ForcedWidth {
public:
    explicit ForcedWidth(detail::VectorWidth width) : m_previous(detail::vector_width()) {
        EXPECT_TRUE(detail::use_vector_width(width)) << name_of(width);
    }
    ~ForcedWidth() { detail::use_vector_width(m_previous); }
    ForcedWidth(const ForcedWidth&) = delete;
    ForcedWidth& operator=(const ForcedWidth&) = delete;

private:
    detail::VectorWidth m_previous;
};

inline constexpr std::uint32_t pixel_of(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The reference: each result bit looked up in the truth table at index (p << 2 | s << 1 | d).
inline std::uint32_t reference_rop(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d,
                                   int bits) {
    const unsigned table = (rop >> 16) & 0xFF;
    std::uint32_t result = 0;
    for (int b = 0; b < bits; ++b) {
        const unsigned index = ((p >> b) & 1) << 2 | ((s >> b) & 1) << 1 | ((d >> b) & 1);
        result |= std::uint32_t((table >> index) & 1) << b;
    }
    return result;
}

// The brush colour as the pattern of a destination in the format: the pixel, or its bit.
inline std::uint32_t reference_pattern(COLORREF brush, PixelFormat format) {
    if (format == PixelFormat::Rgb32)
        return pixel_of(brush);
    const int sum = int(brush & 0xFF) + int((brush >> 8) & 0xFF) + int((brush >> 16) & 0xFF);
    return sum * 2 > 3 * 255 ? 1 : 0;
}

// A source pixel converted to the destination's format by the platform's rules.
inline std::uint32_t reference_convert(std::uint32_t s, PixelFormat from, PixelFormat to,
                                       COLORREF src_bk, COLORREF dst_text, COLORREF dst_bk) {
    if (from == to)
        return s;
    if (to == PixelFormat::Mono1)
        return s == pixel_of(src_bk) ? 1 : 0;
    return s ? pixel_of(dst_bk) : pixel_of(dst_text);
}

inline int bits_of(PixelFormat format) {
    return format == PixelFormat::Mono1 ? 1 : 24;
}

inline const char* name_of(PixelFormat format) {
    return format == PixelFormat::Mono1 ? "1-bit" : "32-bit";
}

} // namespace gdi::test

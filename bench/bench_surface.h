#pragma once

// A bitmap of the benchmarks' own, selected into a memory context of its own, both given back
// when it goes: what a transfer is timed between.

#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/gdi.h"

#include <cstdint>

class BenchSurface {
public:
    BenchSurface(int width, int height, UINT bits)
        : m_dc(CreateCompatibleDC(nullptr)),
          m_bitmap(CreateBitmap(width, height, 1, bits, nullptr)),
          m_default(SelectObject(m_dc, m_bitmap)) {}
    ~BenchSurface() {
        SelectObject(m_dc, m_default);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    BenchSurface(const BenchSurface&) = delete;
    BenchSurface& operator=(const BenchSurface&) = delete;

    [[nodiscard]] HDC dc() const { return m_dc; }
    [[nodiscard]] std::uint8_t* pixels() const { return gdi::bitmap_pixels(m_bitmap)->data; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_default;
};

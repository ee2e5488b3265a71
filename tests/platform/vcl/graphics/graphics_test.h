#pragma once

// What the picture layer's tests share: a fixture that checks each test gives back every
// graphics object it made and leaves the layer as it found it, a BMP file built field by
// field, and small surfaces and pictures made inline.

#include "platform/gdi/fault_injection.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/pixel_view.h"
#include "platform/gdi/system_colours.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "platform/vcl/graphics/TBitmapCanvas.h"
#include "platform/vcl/graphics/bmp_writer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vcl::test {

class VclTest : public ::testing::Test {
protected:
    void SetUp() override { m_live = gdi::live_objects(); }
    void TearDown() override {
        // A canvas left in the registry after its bitmap died would be touched here, which
        // the sanitizer build reports.
        release_bitmap_contexts();
        gdi::disarm_faults();
        gdi::reset_system_colours();
        EXPECT_EQ(gdi::live_objects(), m_live) << "graphics objects leaked";
    }

private:
    std::size_t m_live = 0;
};

// A BMP file; every field can be set to a wrong value. Left unset, the file size and the
// pixel offset are the true ones.
struct BmpFile {
    std::string signature = "BM";
    std::optional<std::uint32_t> file_size;
    std::optional<std::uint32_t> pixel_offset;
    std::uint32_t info_size = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    std::vector<std::uint32_t> table; // 0x00RRGGBB entries
    std::vector<std::uint8_t> pixels; // the rows as the file stores them

    [[nodiscard]] std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        const auto put = [&](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i)
                out.push_back(std::uint8_t(value >> (8 * i)));
        };
        const std::uint32_t table_at = 14 + info_size;
        const std::uint32_t offset = pixel_offset.value_or(table_at + 4 * table.size());
        const std::uint32_t size = std::max<std::uint32_t>(offset, table_at + 4 * table.size()) +
                                   std::uint32_t(pixels.size());
        for (char c : signature)
            out.push_back(std::uint8_t(c));
        put(file_size.value_or(size), 4);
        put(0, 4);
        put(offset, 4);
        put(info_size, 4);
        put(std::uint32_t(width), 4);
        put(std::uint32_t(height), 4);
        put(planes, 2);
        put(bits, 2);
        put(compression, 4);
        put(std::uint32_t(pixels.size()), 4);
        put(3780, 4);
        put(3780, 4);
        put(colours_used, 4);
        put(0, 4);
        out.resize(table_at, 0); // the rest of a longer header
        for (std::uint32_t colour : table)
            put(colour, 4);
        out.resize(std::max<std::size_t>(out.size(), offset), 0);
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

// Rows of values (colours 0x00RRGGBB, or indices) as a file of that depth stores them: packed
// leftmost first into the high bits, padded to four bytes, bottom-up unless top_down.
inline std::vector<std::uint8_t> stored_rows(const std::vector<std::vector<std::uint32_t>>& rows,
                                             int bits, bool top_down) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[top_down ? i : rows.size() - 1 - i];
        std::vector<std::uint8_t> bytes((row.size() * std::size_t(bits) + 31) / 32 * 4, 0);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (bits >= 24) {
                for (int c = 0; c < bits / 8; ++c)
                    bytes[x * std::size_t(bits / 8) + std::size_t(c)] =
                        std::uint8_t(row[x] >> (8 * c));
            } else {
                const std::size_t bit = x * std::size_t(bits);
                bytes[bit / 8] |= std::uint8_t(row[x] << (8 - bits - int(bit % 8)));
            }
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// A colour bitmap holding `rows` of 0x00BBGGRR colours, loaded from a file so that no context
// is made on the way.
inline void load_colours(TBitmap& bitmap, const std::vector<std::vector<TColor>>& rows) {
    std::vector<std::uint32_t> pixels;
    for (const auto& row : rows) {
        for (TColor colour : row)
            pixels.push_back(gdi::pixel_from_colorref(COLORREF(colour)));
    }
    bitmap.load_from_bytes(encode_bmp(int(rows[0].size()), int(rows.size()), pixels));
}

// A 1-bit bitmap from rows of '#' (0, black) and '.' (1, white).
inline void load_mono(TBitmap& bitmap, const std::vector<std::string>& rows) {
    std::vector<std::vector<std::uint32_t>> bits;
    for (const std::string& row : rows) {
        bits.emplace_back();
        for (char c : row)
            bits.back().push_back(c == '.' ? 1 : 0);
    }
    BmpFile file;
    file.width = int(rows[0].size());
    file.height = int(rows.size());
    file.bits = 1;
    file.table = {0x000000, 0xFFFFFF};
    file.pixels = stored_rows(bits, 1, false);
    bitmap.load_from_bytes(file.bytes());
}

// What a canvas shows, read pixel by pixel.
inline std::vector<std::vector<TColor>> pixels_of(TCanvas& canvas, int width, int height) {
    std::vector<std::vector<TColor>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rows[std::size_t(y)].push_back(canvas.Pixels(x, y));
    }
    return rows;
}

// A memory context with a bitmap of its own selected, for a canvas to adopt (it then owns
// both) or to stand for a paint context that the test owns.
inline HDC make_surface(int width, int height, int bits) {
    const HDC context = CreateCompatibleDC(nullptr);
    SelectObject(context, CreateBitmap(width, height, 1, UINT(bits), nullptr));
    return context;
}

inline void delete_surface(HDC context) {
    const HGDIOBJ bitmap = GetCurrentObject(context, OBJ_BITMAP);
    DeleteDC(context);
    DeleteObject(bitmap);
}

inline void fill(HDC context, const TRect& rect, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(context, &rect, brush);
    DeleteObject(brush);
}

} // namespace vcl::test

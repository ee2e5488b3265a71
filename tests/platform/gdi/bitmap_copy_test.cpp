// A copied bitmap shares its source's pixels until either is written. The picture layer copies
// a picture before every change, so a sharing gone wrong shows the lesson's results in the
// wrong pane, or changes A or Fond; and each writer reaches the pixels its own way (whole
// transfers in one pass from the shared pixels, every other writer after a copy).

#include "gdi_test.h"

#include <functional>

namespace gdi::test {
namespace {

using enum PixelFormat;

constexpr int width = 70; // more than one 64-pixel word of a 1-bit row, and a remainder
constexpr int height = 3;

// A copy of a bitmap, selected into a context of its own for writing.
class Copy {
public:
    explicit Copy(HBITMAP source)
        : m_bitmap(gdi::copy_bitmap(source)), m_dc(CreateCompatibleDC(nullptr)),
          m_default(SelectObject(m_dc, m_bitmap)) {}
    ~Copy() {
        SelectObject(m_dc, m_default);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    [[nodiscard]] HDC dc() const { return m_dc; }
    [[nodiscard]] HBITMAP bitmap() const { return m_bitmap; }

private:
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_default;
};

// A way of writing a bitmap through its context; `colour` and `mono` are pictures to read.
struct Write {
    const char* name;
    std::function<void(HDC dc, const Surface& colour, const Surface& mono)> apply;
};

const Write writes[] = {
    {"a transfer over all of it that reads it",
     [](HDC dc, const Surface& colour, const Surface&) {
         BitBlt(dc, 0, 0, width, height, colour.dc(), 0, 0, SRCINVERT);
     }},
    {"a transfer over all of it that keeps it",
     [](HDC dc, const Surface& colour, const Surface&) {
         BitBlt(dc, 0, 0, width, height, colour.dc(), 0, 0, 0x00AA0029);
     }},
    {"a transfer over all of it from 1 bit, keeping and filling",
     [](HDC dc, const Surface&, const Surface& mono) {
         SetTextColor(dc, RGB(0, 0, 0));
         SetBkColor(dc, RGB(255, 255, 255));
         BitBlt(dc, 0, 0, width, height, mono.dc(), 0, 0, SRCAND);
     }},
    {"a transfer over all of it from colour, with a brush",
     [](HDC dc, const Surface& colour, const Surface&) {
         SelectedBrush brush(dc, RGB(0x0F, 0xAA, 0x5C));
         BitBlt(dc, 0, 0, width, height, colour.dc(), 0, 0, DSPDxax);
     }},
    {"a transfer over all of it from itself",
     [](HDC dc, const Surface&, const Surface&) {
         BitBlt(dc, 0, 0, width, height, dc, 0, 0, NOTSRCCOPY);
     }},
    {"a transfer over part of it",
     [](HDC dc, const Surface& colour, const Surface&) {
         BitBlt(dc, 3, 1, 40, 2, colour.dc(), 5, 0, SRCPAINT);
     }},
    {"a transfer within it, overlapping",
     [](HDC dc, const Surface&, const Surface&) {
         BitBlt(dc, 0, 0, width - 9, height, dc, 9, 0, SRCCOPY);
     }},
    {"a stretched transfer over all of it",
     [](HDC dc, const Surface& colour, const Surface&) {
         StretchBlt(dc, 0, 0, width, height, colour.dc(), 0, 0, width / 2, 2, SRCAND);
     }},
    {"a brush over all of it",
     [](HDC dc, const Surface&, const Surface&) {
         SelectedBrush brush(dc, RGB(255, 255, 255));
         PatBlt(dc, 0, 0, width, height, PATINVERT);
     }},
    {"one pixel", [](HDC dc, const Surface&, const Surface&) { SetPixel(dc, 5, 1, RGB(1, 2, 3)); }},
};

class BitmapCopyTest : public GdiTest {};

// Each way of writing, on the copy, on the original, and on the copy after the original is
// gone, against the same write on a bitmap of its own with the same pixels.
TEST_F(BitmapCopyTest, EitherSharerWrittenLeavesTheOtherAsItWas) {
    enum class Order { CopyWritten, OriginalWritten, OriginalDeletedFirst };
    std::mt19937 random(5);
    for (const detail::VectorWidth vector_width : vector_widths()) {
        const ForcedWidth forced(vector_width);
        for (const PixelFormat format : {Rgb32, Mono1}) {
            for (const Write& write : writes) {
                for (const Order order :
                     {Order::CopyWritten, Order::OriginalWritten, Order::OriginalDeletedFirst}) {
                    SCOPED_TRACE(std::string(name_of(vector_width)) + ", " + name_of(format) +
                                 ", " + write.name + ", order " + std::to_string(int(order)));
                    Surface colour(width, height, format);
                    Surface mono(width, height, Mono1);
                    colour.randomize(random);
                    mono.randomize(random);
                    Surface original(width, height, format);
                    Surface reference(width, height, format);
                    original.randomize(random);
                    const std::vector<std::uint32_t> before = original.snapshot();
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                            reference.set(x, y, before[std::size_t(y * width + x)]);
                    write.apply(reference.dc(), colour, mono);

                    if (order == Order::OriginalWritten) {
                        const Copy copy(original.bitmap());
                        write.apply(original.dc(), colour, mono);
                        EXPECT_EQ(shown(original.bitmap()), reference.snapshot());
                        EXPECT_EQ(shown(copy.bitmap()), before);
                        continue;
                    }
                    // The original is read through the copy's context once it is gone.
                    const HBITMAP source =
                        CreateBitmap(width, height, 1, format == Mono1 ? 1 : 32, nullptr);
                    const HDC source_dc = CreateCompatibleDC(nullptr);
                    const HGDIOBJ default_bitmap = SelectObject(source_dc, source);
                    BitBlt(source_dc, 0, 0, width, height, original.dc(), 0, 0, SRCCOPY);
                    SelectObject(source_dc, default_bitmap);
                    DeleteDC(source_dc);
                    {
                        const Copy copy(source);
                        if (order == Order::OriginalDeletedFirst)
                            DeleteObject(source);
                        write.apply(copy.dc(), colour, mono);
                        EXPECT_EQ(shown(copy.bitmap()), reference.snapshot());
                    }
                    if (order == Order::CopyWritten) {
                        EXPECT_EQ(shown(source), before);
                        DeleteObject(source);
                    }
                }
            }
        }
    }
}

// Copies of copies share the first source's pixels; a transfer onto a bitmap from a copy that
// still shares its pixels reads them as they were before it.
TEST_F(BitmapCopyTest, CopiesOfCopiesAndTransfersBetweenSharers) {
    std::mt19937 random(6);
    for (const PixelFormat format : {Rgb32, Mono1}) {
        SCOPED_TRACE(name_of(format));
        Surface original(width, height, format);
        original.randomize(random);
        const std::vector<std::uint32_t> before = original.snapshot();
        const std::vector<std::uint32_t> zeros(before.size(), 0);
        const auto first = std::make_unique<Copy>(original.bitmap());
        const Copy second(first->bitmap());
        // The original from its own copy: x xor x.
        ASSERT_TRUE(BitBlt(original.dc(), 0, 0, width, height, first->dc(), 0, 0, SRCINVERT));
        EXPECT_EQ(shown(original.bitmap()), zeros);
        EXPECT_EQ(shown(first->bitmap()), before);
        EXPECT_EQ(shown(second.bitmap()), before);
        // The second from the first, whose pixels it shares; then the first goes.
        ASSERT_TRUE(BitBlt(second.dc(), 0, 0, width, height, first->dc(), 0, 0, SRCPAINT));
        EXPECT_EQ(shown(second.bitmap()), before);
        ASSERT_TRUE(BitBlt(second.dc(), 0, 0, width, height, first->dc(), 0, 0, SRCINVERT));
        EXPECT_EQ(shown(second.bitmap()), zeros);
        EXPECT_EQ(shown(first->bitmap()), before);
    }
}

// Writing through the layer's view of a bitmap's pixels first gives the copies sharing them
// pixels of their own, and a copy that shares its source's takes its own.
TEST_F(BitmapCopyTest, APixelViewToWriteEndsTheSharing) {
    Surface original(width, height, Rgb32);
    original.fill(0x123456);
    const Copy copy(original.bitmap());
    original.pixels().row32(0)[0] = 0x654321; // through bitmap_pixels
    EXPECT_EQ(shown(copy.bitmap())[0], 0x123456u);
    const PixelView own = *bitmap_pixels(copy.bitmap());
    own.row32(1)[1] = 0x010203;
    EXPECT_EQ(shown(original.bitmap())[std::size_t(width + 1)], 0x123456u);
    EXPECT_EQ(shown(copy.bitmap())[std::size_t(width + 1)], 0x010203u);
}

// A new bitmap often gets the memory of one of its size just deleted: it is black all the same,
// in each format, however its predecessor was drawn.
TEST_F(BitmapCopyTest, ANewBitmapInAnotherOnesMemoryStartsBlack) {
    for (const PixelFormat format : {Rgb32, Mono1}) {
        for (int round = 0; round < 3; ++round) {
            Surface used(width, height, format);
            EXPECT_EQ(used.snapshot(), std::vector<std::uint32_t>(width * height, 0))
                << name_of(format) << ", round " << round;
            used.fill(format == Mono1 ? 1 : 0xFFFFFF);
        }
    }
}

} // namespace
} // namespace gdi::test

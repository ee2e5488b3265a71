// Contexts start as the platform's memory contexts do, report what they had when something
// is selected or set, and give back every saved state; the window system and the picture
// layer rely on exactly that.

#include "gdi_test.h"
#include "platform/gdi/saved_state.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

class DeviceContextTest : public GdiTest {};

TEST_F(DeviceContextTest, AMemoryContextStartsLikeThePlatformsOne) {
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    BITMAP bitmap{};
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap),
              int(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, 1);
    EXPECT_EQ(bitmap.bmHeight, 1);
    EXPECT_EQ(bitmap.bmBitsPixel, 1);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, 99), nullptr);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
    // The classic pitfall: a bitmap compatible with a fresh memory context is 1-bit.
    const HBITMAP compatible = CreateCompatibleBitmap(dc, 5, 5);
    ASSERT_EQ(GetObject(compatible, sizeof bitmap, &bitmap), int(sizeof bitmap));
    EXPECT_EQ(bitmap.bmBitsPixel, 1);
    EXPECT_TRUE(DeleteObject(compatible));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(DeviceContextTest, SettersAndSelectionsReturnWhatWasThere) {
    Surface surface(4, 4, Rgb32);
    const HDC dc = surface.dc();
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(7, 8, 9));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 42), 0) << "not a mode";
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(brush));
    POINT previous{};
    EXPECT_TRUE(SetViewportOrgEx(dc, 3, -2, &previous));
    EXPECT_EQ(previous.x, 0);
    POINT origin{};
    EXPECT_TRUE(GetViewportOrgEx(dc, &origin));
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, -2);
    EXPECT_FALSE(GetViewportOrgEx(dc, nullptr));
    EXPECT_TRUE(SetViewportOrgEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, -2);
    // A compatible bitmap of a context holding a colour bitmap is colour; of none, colour too.
    BITMAP bitmap{};
    for (const HDC from : {dc, HDC(nullptr)}) {
        const HBITMAP compatible = CreateCompatibleBitmap(from, 2, 2);
        ASSERT_EQ(GetObject(compatible, sizeof bitmap, &bitmap), int(sizeof bitmap));
        EXPECT_EQ(bitmap.bmBitsPixel, 32);
        EXPECT_TRUE(DeleteObject(compatible));
    }
}

// What SaveDC keeps: colours, mode, objects, origin and clip, at absolute and relative depths.
TEST_F(DeviceContextTest, RestoreDCGivesBackEachSavedState) {
    Surface surface(6, 6, Rgb32);
    const HDC dc = surface.dc();
    const HBITMAP other = CreateBitmap(6, 6, 1, 1, nullptr);
    SetTextColor(dc, RGB(1, 0, 0));
    ASSERT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, RGB(2, 0, 0));
    SetViewportOrgEx(dc, 2, 2, nullptr);
    IntersectClipRect(dc, 0, 0, 1, 1); // device (2, 2) only
    ASSERT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(3, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, other);
    ASSERT_EQ(SaveDC(dc), 3);

    EXPECT_FALSE(RestoreDC(dc, 4)) << "deeper than saved";
    EXPECT_FALSE(RestoreDC(dc, 0));
    EXPECT_FALSE(RestoreDC(dc, -4));
    EXPECT_TRUE(RestoreDC(dc, -1)); // to depth 3: the same as current
    EXPECT_EQ(GetTextColor(dc), RGB(3, 0, 0));
    EXPECT_TRUE(RestoreDC(dc, 2));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), surface.bitmap());
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0)) << "inside the clip";
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(255, 0, 0)), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(surface.at(2, 2), 0xFF0000u) << "through the origin";
    EXPECT_FALSE(RestoreDC(dc, 2)) << "already popped";
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
    EXPECT_EQ(SetPixel(dc, 5, 5, RGB(0, 0, 255)), RGB(0, 0, 255)) << "the clip is gone";
    EXPECT_TRUE(DeleteObject(other));
}

TEST_F(DeviceContextTest, SavedStateRestoresAtTheEndOfItsScope) {
    Surface surface(3, 3, Rgb32);
    {
        SavedState saved(surface.dc());
        ASSERT_TRUE(saved);
        SetViewportOrgEx(surface.dc(), 1, 1, nullptr);
        IntersectClipRect(surface.dc(), 0, 0, 1, 1);
        SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
        {
            SavedState inner(surface.dc());
            SetBkColor(surface.dc(), RGB(1, 1, 1));
        }
        EXPECT_EQ(GetBkColor(surface.dc()), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(surface.dc(), 1, 0), CLR_INVALID);
    }
    EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetPixel(surface.dc(), 2, 2), RGB(0, 0, 0));
    EXPECT_FALSE(RestoreDC(surface.dc(), -1)) << "nothing left saved";
    SavedState dead(reinterpret_cast<HDC>(std::uintptr_t(5)));
    EXPECT_FALSE(dead);
}

TEST_F(DeviceContextTest, BitmapsOfEveryShape) {
    struct Case {
        const char* name;
        int width, height;
        UINT planes, bits;
        bool made;
        int made_width, made_height, made_bits;
    };
    const Case cases[] = {
        {"1-bit", 9, 3, 1, 1, true, 9, 3, 1},
        {"32-bit", 9, 3, 1, 32, true, 9, 3, 32},
        {"zero size: a 1x1 1-bit bitmap, as the platform gives", 0, 0, 1, 32, true, 1, 1, 1},
        {"zero width", 0, 5, 1, 1, true, 1, 1, 1},
        {"negative", -1, 5, 1, 1, false, 0, 0, 0},
        {"two planes", 4, 4, 2, 1, false, 0, 0, 0},
        {"24 bits", 4, 4, 1, 24, false, 0, 0, 0},
        {"absurdly wide", 1 << 30, 1, 1, 32, false, 0, 0, 0},
        {"absurdly large", 1 << 16, 1 << 16, 1, 32, false, 0, 0, 0},
        {"largest int", INT32_MAX, INT32_MAX, 1, 1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const HBITMAP bitmap = CreateBitmap(c.width, c.height, c.planes, c.bits, nullptr);
        EXPECT_EQ(bitmap != nullptr, c.made) << c.name;
        if (!bitmap)
            continue;
        BITMAP info{};
        EXPECT_EQ(GetObject(bitmap, 0, nullptr), int(sizeof info)) << "the size it needs";
        EXPECT_EQ(GetObject(bitmap, sizeof info - 1, &info), 0) << "too small";
        ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
        EXPECT_EQ(info.bmWidth, c.made_width) << c.name;
        EXPECT_EQ(info.bmHeight, c.made_height) << c.name;
        EXPECT_EQ(info.bmBitsPixel, c.made_bits) << c.name;
        EXPECT_EQ(info.bmPlanes, 1) << c.name;
        EXPECT_EQ(info.bmWidthBytes,
                  c.made_bits == 1 ? (c.made_width + 15) / 16 * 2 : c.made_width * 4)
            << c.name;
        EXPECT_TRUE(DeleteObject(bitmap)) << c.name;
    }
}

// The clip box is the clip within the bitmap, in the logical coordinates of the moment.
TEST_F(DeviceContextTest, ClipBoxIsTheClipInsideTheBitmapInLogicalCoordinates) {
    const Surface surface(10, 8, PixelFormat::Rgb32);
    const HDC dc = surface.dc();
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_TRUE(box.left == 0 && box.top == 0 && box.right == 10 && box.bottom == 8);
    SetViewportOrgEx(dc, 2, 3, nullptr);
    IntersectClipRect(dc, -1, 1, 20, 4); // device (1, 4) to (22, 7)
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_TRUE(box.left == -1 && box.top == 1 && box.right == 8 && box.bottom == 4)
        << box.left << " " << box.top << " " << box.right << " " << box.bottom;
    IntersectClipRect(dc, 30, 0, 40, 4);
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    EXPECT_EQ(GetClipBox(dc, nullptr), ERROR);
    EXPECT_EQ(GetClipBox(nullptr, &box), ERROR);
}

// Initial bits: 1-bit rows padded to an even number of bytes, most significant bit first;
// 32-bit words 0x00RRGGBB, whose top byte is dropped.
TEST_F(DeviceContextTest, InitialBitsAreReadInThePlatformsLayout) {
    // 17 pixels a row: three bytes, padded to four.
    const std::uint8_t mono[] = {0b10110000, 0b01000000, 0b10000000, 0xFF,
                                 0b00000001, 0b10000000, 0b00000000, 0xFF};
    const HBITMAP one_bit = CreateBitmap(17, 2, 1, 1, mono);
    const std::uint32_t colour[] = {0xFF123456, 0x00ABCDEF};
    const HBITMAP rgb = CreateBitmap(2, 1, 1, 32, colour);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = SelectObject(dc, one_bit);
    const auto colour_of = [](int bit) { return bit ? RGB(255, 255, 255) : RGB(0, 0, 0); };
    const std::array<int, 17> row0 = {1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const std::array<int, 17> row1 = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int x = 0; x < 17; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 0), colour_of(row0[std::size_t(x)])) << x;
        EXPECT_EQ(GetPixel(dc, x, 1), colour_of(row1[std::size_t(x)])) << x;
    }
    SelectObject(dc, rgb);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(bitmap_pixels(rgb)->row32(0)[0], 0x123456u) << "top byte cleared";
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0xAB, 0xCD, 0xEF));
    SelectObject(dc, original);
    DeleteObject(one_bit);
    DeleteObject(rgb);
    DeleteDC(dc);
}

// A copy is a bitmap of its own with the same pixels, in both formats; it fails cleanly for
// anything else and when its pixels cannot be had.
TEST_F(DeviceContextTest, ACopiedBitmapHasTheSamePixelsAndALifeOfItsOwn) {
    for (const PixelFormat format : {PixelFormat::Rgb32, PixelFormat::Mono1}) {
        const Surface source(19, 3, format);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 19; ++x)
                source.set(x, y, format == PixelFormat::Mono1 ? (x * y + x) % 2 : 0x10203u * x + y);
        const std::size_t bitmaps = live_objects(ObjectKind::Bitmap);
        const HBITMAP copy = gdi::copy_bitmap(source.bitmap());
        ASSERT_TRUE(copy);
        EXPECT_EQ(live_objects(ObjectKind::Bitmap), bitmaps + 1);
        const PixelView pixels = *bitmap_pixels(copy);
        ASSERT_TRUE(pixels.width == 19 && pixels.height == 3 && pixels.format == format);
        source.fill(0);
        const Surface reader(1, 1, format);
        SelectObject(reader.dc(), copy);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 19; ++x) {
                const COLORREF expected =
                    format == PixelFormat::Mono1
                        ? ((x * y + x) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0))
                        : colorref_from_pixel(0x10203u * x + y);
                ASSERT_EQ(GetPixel(reader.dc(), x, y), expected) << x << "," << y;
            }
        SelectObject(reader.dc(), reader.bitmap());
        EXPECT_TRUE(DeleteObject(copy));
    }
    const Surface surface(2, 2, PixelFormat::Rgb32);
    EXPECT_EQ(gdi::copy_bitmap(nullptr), nullptr);
    EXPECT_EQ(gdi::copy_bitmap(HBITMAP(surface.dc())), nullptr);
    fail_allocation(Resource::BitmapPixels);
    EXPECT_EQ(gdi::copy_bitmap(surface.bitmap()), nullptr);
}

// A colour onto a 1-bit bitmap is white when nearer white than black: r + g + b > 382.
TEST_F(DeviceContextTest, ColoursOntoOneBitBitmapsGoToTheNearerOfBlackAndWhite) {
    struct Case {
        COLORREF colour;
        COLORREF expected;
    };
    constexpr COLORREF white = RGB(255, 255, 255);
    constexpr COLORREF black = RGB(0, 0, 0);
    const Case cases[] = {
        {RGB(128, 128, 127), white}, {RGB(127, 128, 127), black}, {RGB(192, 192, 192), white},
        {RGB(128, 128, 128), white}, {RGB(64, 64, 64), black},    {RGB(255, 0, 0), black},
        {RGB(255, 255, 0), white},   {RGB(0, 128, 128), black},
    };
    Surface surface(1, 1, Mono1);
    for (const Case& c : cases) {
        EXPECT_EQ(SetPixel(surface.dc(), 0, 0, c.colour), c.expected) << std::hex << c.colour;
        EXPECT_EQ(GetPixel(surface.dc(), 0, 0), c.expected) << std::hex << c.colour;
        surface.fill(c.expected == white ? 0 : 1);
        const RECT rect{0, 0, 1, 1};
        const HBRUSH brush = CreateSolidBrush(c.colour);
        EXPECT_EQ(FillRect(surface.dc(), &rect, brush), 1);
        EXPECT_EQ(GetPixel(surface.dc(), 0, 0), c.expected) << "brush " << std::hex << c.colour;
        DeleteObject(brush);
    }
}

TEST_F(DeviceContextTest, FillRectAndPatBltPaintTheClippedRectangle) {
    Surface surface(6, 4, Rgb32);
    const HDC dc = surface.dc();
    SetViewportOrgEx(dc, 1, 0, nullptr);
    IntersectClipRect(dc, -10, 1, 10, 10);
    const HBRUSH brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
    const RECT rect{-3, -3, 2, 3}; // device columns 0 and 2, rows 1 and 2 after the clip
    EXPECT_EQ(FillRect(dc, &rect, brush), 1);
    EXPECT_EQ(FillRect(dc, &rect, GetStockObject(NULL_BRUSH)), 1) << "paints nothing";
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 6, 4, PATCOPY)) << "the null brush paints nothing";
    SelectObject(dc, brush);
    EXPECT_TRUE(PatBlt(dc, 3, 0, 2, 2, PATINVERT)); // device (4..5, 1)
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY)) << "PatBlt takes no source";
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            std::uint32_t expected = 0;
            if (y >= 1 && y < 3 && x < 3)
                expected = 0x102030;
            if (y == 1 && x >= 4)
                expected = 0x102030;
            EXPECT_EQ(surface.at(x, y), expected) << x << ", " << y;
        }
    }
    DeleteObject(brush);
}

} // namespace
} // namespace gdi::test

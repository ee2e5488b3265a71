// Handles are checked: a stale handle, one of the wrong kind or a made-up value makes a call
// fail the way the platform reports failure, and objects in use cannot be deleted. A program
// that gets this wrong must see a failure, never a crash or a silently reused object.

#include "gdi_test.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

class HandleTest : public GdiTest {};

HGDIOBJ as_object(HDC dc) {
    return reinterpret_cast<HGDIOBJ>(dc);
}
HDC as_dc(HGDIOBJ object) {
    return reinterpret_cast<HDC>(object);
}

// Every call given a handle that names nothing it can use. The handles: deleted ones (whose
// slots are then reused by new objects of the same kind), made-up values and wrong kinds.
TEST_F(HandleTest, DeadOrWrongHandlesFailEveryCall) {
    const HDC dead_dc = CreateCompatibleDC(nullptr);
    const HBITMAP dead_bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    const HBRUSH dead_brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteDC(dead_dc));
    ASSERT_TRUE(DeleteObject(dead_bitmap));
    ASSERT_TRUE(DeleteObject(dead_brush));
    Surface live(4, 4, Rgb32); // takes the freed slots
    const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    const HDC made_up_dc = reinterpret_cast<HDC>(std::uintptr_t(0x123456789));
    const HGDIOBJ made_up = reinterpret_cast<HGDIOBJ>(std::uintptr_t(0x7));

    for (const HDC dc : {dead_dc, made_up_dc, as_dc(live.bitmap()), as_dc(brush)}) {
        SCOPED_TRACE(testing::Message() << "context " << dc);
        EXPECT_FALSE(DeleteDC(dc));
        EXPECT_EQ(SelectObject(dc, brush), nullptr);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), nullptr);
        EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
        EXPECT_EQ(CreateCompatibleBitmap(dc, 2, 2), nullptr);
        EXPECT_EQ(SaveDC(dc), 0);
        EXPECT_FALSE(RestoreDC(dc, -1));
        EXPECT_FALSE(SetViewportOrgEx(dc, 1, 1, nullptr));
        POINT origin{5, 6};
        EXPECT_FALSE(GetViewportOrgEx(dc, &origin));
        EXPECT_EQ(origin.x, 5) << "left alone";
        EXPECT_EQ(IntersectClipRect(dc, 0, 0, 1, 1), 0);
        EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(GetBkColor(dc), CLR_INVALID);
        EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
        EXPECT_EQ(GetTextColor(dc), CLR_INVALID);
        EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
        EXPECT_EQ(GetBkMode(dc), 0);
        EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
        const RECT rect{0, 0, 1, 1};
        EXPECT_EQ(FillRect(dc, &rect, brush), 0);
        EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, PATCOPY));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, live.dc(), 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(live.dc(), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
        EXPECT_FALSE(StretchBlt(live.dc(), 0, 0, 2, 2, dc, 0, 0, 1, 1, SRCCOPY));
        EXPECT_FALSE(fill_ellipse(dc, rect, 0));
        EXPECT_FALSE(TextOut(dc, 0, 0, "a", 1));
        SIZE size{};
        EXPECT_FALSE(GetTextExtentPoint32(dc, "a", 1, &size));
        TEXTMETRIC metrics{};
        EXPECT_FALSE(GetTextMetrics(dc, &metrics));
    }
    for (const HGDIOBJ object : {dead_bitmap, dead_brush, made_up, as_object(live.dc())}) {
        SCOPED_TRACE(testing::Message() << "object " << object);
        EXPECT_FALSE(DeleteObject(object));
        EXPECT_EQ(SelectObject(live.dc(), object), nullptr);
        BITMAP info{};
        EXPECT_EQ(GetObject(object, sizeof info, &info), 0);
        EXPECT_FALSE(bitmap_pixels(object));
        const RECT rect{0, 0, 1, 1};
        EXPECT_EQ(FillRect(live.dc(), &rect, object), 0);
    }
    // Brushes are not bitmaps, nor bitmaps brushes.
    BITMAP info{};
    EXPECT_EQ(GetObject(brush, sizeof info, &info), 0);
    const RECT rect{0, 0, 1, 1};
    EXPECT_EQ(FillRect(live.dc(), &rect, live.bitmap()), 0);
    EXPECT_EQ(GetCurrentObject(live.dc(), OBJ_BITMAP), live.bitmap()); // nothing changed
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(HandleTest, ASelectedObjectCannotBeDeletedUntilDeselected) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(3, 3, 1, 1, nullptr);
    const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    const HGDIOBJ default_bitmap = SelectObject(dc, bitmap);
    const HGDIOBJ default_brush = SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap) << "a refused delete changes nothing";
    EXPECT_EQ(SelectObject(dc, default_bitmap), bitmap);
    EXPECT_EQ(SelectObject(dc, default_brush), brush);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteDC(dc));
}

// A saved state still holds what it saved: RestoreDC brings it back, so it stays alive.
TEST_F(HandleTest, AnObjectHeldByASavedStateCannotBeDeleted) {
    Surface surface(2, 2, Rgb32);
    const HBITMAP other = CreateBitmap(2, 2, 1, 32, nullptr);
    ASSERT_EQ(SaveDC(surface.dc()), 1);
    ASSERT_EQ(SelectObject(surface.dc(), other), surface.bitmap());
    EXPECT_FALSE(DeleteObject(surface.bitmap()));
    EXPECT_TRUE(RestoreDC(surface.dc(), 1));
    EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_BITMAP), surface.bitmap());
    EXPECT_TRUE(DeleteObject(other)) << "the restore let go of the other bitmap";
}

TEST_F(HandleTest, ABitmapIsSelectedIntoOneContextAtATime) {
    const HDC first = CreateCompatibleDC(nullptr);
    const HDC second = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    const HGDIOBJ first_default = SelectObject(first, bitmap);
    ASSERT_NE(first_default, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_NE(SelectObject(first, bitmap), nullptr) << "selecting it again where it is works";
    // A context's own default bitmap belongs to it alone, even while not selected.
    EXPECT_EQ(SelectObject(second, first_default), nullptr);
    EXPECT_FALSE(DeleteObject(first_default));
    // Deleting the first context lets go of the bitmap, which the second may then take.
    EXPECT_TRUE(DeleteDC(first));
    const HGDIOBJ second_default = SelectObject(second, bitmap);
    EXPECT_NE(second_default, nullptr);
    EXPECT_EQ(SelectObject(second, second_default), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(second));
}

// The picture layer draws a bitmap from the context that holds it, so the answer must follow
// the context's current state: not a saved one, not a deselected or deleted bitmap.
TEST_F(HandleTest, TheContextHoldingABitmapIsTheOneThatHasItSelectedNow) {
    const HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(context_holding(bitmap), nullptr) << "selected nowhere";
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    EXPECT_EQ(context_holding(bitmap), dc) << "selected";
    ASSERT_EQ(SaveDC(dc), 1);
    SelectObject(dc, previous);
    EXPECT_EQ(context_holding(bitmap), nullptr) << "held by a saved state only";
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(context_holding(bitmap), dc) << "restored";
    SelectObject(dc, previous);
    EXPECT_EQ(context_holding(bitmap), nullptr) << "deselected";
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(context_holding(bitmap), nullptr) << "deleted";
    EXPECT_EQ(context_holding(reinterpret_cast<HBITMAP>(dc)), nullptr) << "not a bitmap";
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(HandleTest, StockObjectsAreNeverDeletedNorCounted) {
    const std::size_t brushes = live_objects(ObjectKind::Brush);
    for (const int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                            NULL_BRUSH, SYSTEM_FONT}) {
        const HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr) << index;
        EXPECT_EQ(GetStockObject(index), stock) << index << ": the same object every time";
        EXPECT_FALSE(DeleteObject(stock)) << index;
    }
    EXPECT_EQ(live_objects(ObjectKind::Brush), brushes);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(6), nullptr);
    // Still usable after the refused deletes, and in two contexts at once.
    Surface a(2, 1, Rgb32);
    Surface b(2, 1, Mono1);
    const RECT rect{0, 0, 2, 1};
    EXPECT_EQ(FillRect(a.dc(), &rect, GetStockObject(GRAY_BRUSH)), 1);
    EXPECT_EQ(a.at(1, 0), 0x808080u);
    SelectObject(a.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(b.dc(), GetStockObject(BLACK_BRUSH));
    b.fill(1);
    EXPECT_TRUE(PatBlt(b.dc(), 0, 0, 2, 1, PATCOPY));
    EXPECT_EQ(b.at(0, 0), 0u);
}

TEST_F(HandleTest, LiveObjectsCountWhatCallersOwn) {
    const std::size_t contexts = live_objects(ObjectKind::DeviceContext);
    const std::size_t bitmaps = live_objects(ObjectKind::Bitmap);
    const std::size_t brushes = live_objects(ObjectKind::Brush);
    const std::size_t total = live_objects();
    const HDC dc = CreateCompatibleDC(nullptr); // its default bitmap is its own, not counted
    const HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    const HBRUSH brush = CreateSolidBrush(0);
    EXPECT_EQ(live_objects(ObjectKind::DeviceContext), contexts + 1);
    EXPECT_EQ(live_objects(ObjectKind::Bitmap), bitmaps + 1);
    EXPECT_EQ(live_objects(ObjectKind::Brush), brushes + 1);
    EXPECT_EQ(live_objects(), total + 3);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(live_objects(), total);
}

} // namespace
} // namespace gdi::test

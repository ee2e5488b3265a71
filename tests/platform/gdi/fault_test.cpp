// When memory or handles run out, each Create... call must return NULL and leave nothing
// behind; the fixture checks the live objects after every case.

#include "gdi_test.h"

#include <functional>

namespace gdi::test {
namespace {

class FaultTest : public GdiTest {};

TEST_F(FaultTest, EachInjectedFailureMakesItsCreateCallReturnNull) {
    struct Case {
        const char* name;
        Resource resource;
        std::function<HGDIOBJ()> create;
        std::function<void(HGDIOBJ)> destroy;
    };
    const auto delete_object = [](HGDIOBJ object) { EXPECT_TRUE(DeleteObject(object)); };
    const auto delete_dc = [](HGDIOBJ dc) { EXPECT_TRUE(DeleteDC(reinterpret_cast<HDC>(dc))); };
    const Case cases[] = {
        {"1-bit CreateBitmap", Resource::BitmapPixels,
         [] { return CreateBitmap(8, 8, 1, 1, nullptr); }, delete_object},
        {"32-bit CreateBitmap", Resource::BitmapPixels,
         [] { return CreateBitmap(8, 8, 1, 32, nullptr); }, delete_object},
        {"zero-size CreateBitmap", Resource::BitmapPixels,
         [] { return CreateBitmap(0, 0, 1, 1, nullptr); }, delete_object},
        {"CreateCompatibleBitmap", Resource::BitmapPixels,
         [] { return CreateCompatibleBitmap(nullptr, 8, 8); }, delete_object},
        {"CreateCompatibleDC", Resource::DeviceContext,
         [] { return reinterpret_cast<HGDIOBJ>(CreateCompatibleDC(nullptr)); }, delete_dc},
        {"CreateSolidBrush", Resource::Brush, [] { return CreateSolidBrush(RGB(1, 2, 3)); },
         delete_object},
    };
    for (const Case& c : cases) {
        const std::size_t live = live_objects();
        fail_allocation(c.resource);
        EXPECT_EQ(c.create(), nullptr) << c.name;
        EXPECT_EQ(live_objects(), live) << c.name;
        const HGDIOBJ made = c.create();
        EXPECT_NE(made, nullptr) << c.name << ": the fault fires once";
        c.destroy(made);

        fail_allocation(c.resource, 1); // the second allocation from now
        const HGDIOBJ first = c.create();
        EXPECT_NE(first, nullptr) << c.name;
        EXPECT_EQ(c.create(), nullptr) << c.name;
        c.destroy(first);

        // Two in a row, then the fault is spent; every try is counted, failed ones too.
        const std::size_t tried = allocations_tried(c.resource);
        fail_allocation(c.resource, 0, 2);
        EXPECT_EQ(c.create(), nullptr) << c.name;
        EXPECT_EQ(c.create(), nullptr) << c.name;
        const HGDIOBJ after = c.create();
        EXPECT_NE(after, nullptr) << c.name << ": the fault fails twice";
        c.destroy(after);
        EXPECT_EQ(allocations_tried(c.resource), tried + 3) << c.name;
        EXPECT_EQ(live_objects(), live) << c.name;
    }
}

// A context's default bitmap is part of the context's allocation: it does not consume a
// bitmap fault, so the fault still hits the next real bitmap.
TEST_F(FaultTest, AContextsDefaultBitmapIsPartOfTheContext) {
    fail_allocation(Resource::BitmapPixels);
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(CreateBitmap(2, 2, 1, 1, nullptr), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(FaultTest, AFailedCreateLeavesWorkingObjectsAlone) {
    Surface surface(3, 3, PixelFormat::Rgb32);
    surface.fill(0x112233);
    fail_allocation(Resource::Brush);
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    EXPECT_EQ(GetPixel(surface.dc(), 2, 2), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

} // namespace
} // namespace gdi::test

// The window's pixels: drawn in place in the display's surface where the display shares one,
// taken anew when the display replaces it, and kept by the window itself where it cannot be
// had; what the display shows is the same either way.

#include "platform/gdi/fault_injection.h"
#include "ui_test.h"

namespace ui::test {
namespace {

class Surfaces : public UiTest {
protected:
    // A grey window with a red child, painted and presented.
    void open() {
        top.emplace(m_log, "top", grey, outer_for({120, 80}), "surface");
        child.emplace(m_log, "child", red, *top, Rect{10, 10, 20, 20});
        top->show();
        system().process_pending();
    }

    [[nodiscard]] bool draws_in_the_surface() {
        const std::optional<Surface> surface = display().surface(top->id());
        return surface && top->framebuffer().pixels().data == surface->pixels.data;
    }

    // Grey everywhere but the child's square, which is red.
    void expect_shown(Size client) {
        for (const Point p : {Point{0, 0}, Point{10, 10}, Point{29, 29}, Point{30, 30},
                              Point{client.width - 1, client.height - 1}}) {
            const bool in_child = p.x >= 10 && p.x < 30 && p.y >= 10 && p.y < 30;
            EXPECT_EQ(display().pixel(top->id(), p), in_child ? red : grey) << p.x << "," << p.y;
        }
    }

    std::optional<ProbeTop> top;
    std::optional<ProbeWindow> child;
};

TEST_F(Surfaces, TheWindowDrawsInTheDisplaysSurfaceAndTakesTheNewOneAfterAResize) {
    open();
    EXPECT_TRUE(draws_in_the_surface());
    expect_shown({120, 80});

    display().resize_client(top->id(), {150, 90});
    system().process_pending();
    EXPECT_TRUE(draws_in_the_surface());
    EXPECT_EQ(top->framebuffer().size(), (Size{150, 90}));
    expect_shown({150, 90});
}

TEST_F(Surfaces, ADisplayThatSharesNoSurfaceIsGivenThePresentedPixels) {
    display().set_shares_surfaces(false);
    open();
    EXPECT_FALSE(top->framebuffer().is_surface());
    expect_shown({120, 80});

    child->set_rect({40, 10, 20, 20});
    system().process_pending();
    EXPECT_EQ(display().pixel(top->id(), {10, 10}), grey) << "where the child was";
    EXPECT_EQ(display().pixel(top->id(), {45, 15}), red);
}

// The bitmap over the surface is the window's first graphics object to fail; it falls back to
// pixels of its own, and every object goes back when it closes (the fixture checks).
TEST_F(Surfaces, AWindowThatCannotDrawInTheSurfaceKeepsPixelsOfItsOwn) {
    gdi::fail_allocation(gdi::Resource::BitmapPixels);
    open();
    gdi::disarm_faults();
    EXPECT_FALSE(top->framebuffer().is_surface());
    expect_shown({120, 80});
}

// A resize whose pixels cannot be had, the display's surface of the new size and pixels of the
// window's own both failing (only the latter where the display shares none), and then perhaps
// the old size's pixels as well. The window goes back to the size it had and goes on showing
// what its windows draw; where no pixels at all can be had, it stays open and paints once they
// can. A later resize that finds the memory works.
struct FailedResize {
    const char* name;
    bool shares;
    int failures; // of the bitmap allocations from the resize on
    bool lasting; // the window shows its pixels only once it is exposed after the shortage
};

const FailedResize failed_resizes[] = {
    {"OwnPixels", false, 1, false},
    {"SurfaceAndOwnPixels", true, 2, false},
    {"AndTheOldSizesSurface", true, 3, false},
    {"AndTheOldSizesOwnPixels", true, 4, false},
    {"EveryBitmap", true, 1000, true},
    {"EveryBitmapWithoutSurfaces", false, 1000, true},
};

void PrintTo(const FailedResize& row, std::ostream* out) {
    *out << row.name;
}

class FailedResizes : public Surfaces, public testing::WithParamInterface<FailedResize> {
protected:
    void TearDown() override { gdi::disarm_faults(); }
};

TEST_P(FailedResizes, TheWindowKeepsItsOldSizeAndGoesOnPainting) {
    const FailedResize& row = GetParam();
    display().set_shares_surfaces(row.shares);
    open();
    gdi::fail_allocation(gdi::Resource::BitmapPixels, 0, row.failures);
    display().resize_client(top->id(), {400, 300});
    system().process_pending();
    ASSERT_TRUE(top->is_open()) << "the window is gone";
    EXPECT_TRUE(display().is_shown(top->id()));
    gdi::disarm_faults();
    if (row.lasting) {
        display().expose(top->id());
        system().process_pending();
    }
    EXPECT_EQ(display().geometry(top->id()).client.size(), (Size{120, 80}));
    EXPECT_EQ(top->client_size(), (Size{120, 80}));
    EXPECT_EQ(top->framebuffer().size(), (Size{120, 80}));
    expect_shown({120, 80});

    display().resize_client(top->id(), {150, 90});
    system().process_pending();
    EXPECT_EQ(top->framebuffer().size(), (Size{150, 90}));
    EXPECT_EQ(top->framebuffer().is_surface(), row.shares);
    expect_shown({150, 90});
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, FailedResizes, testing::ValuesIn(failed_resizes),
                         [](const testing::TestParamInfo<FailedResize>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Surfaces, ANewSurfaceIsClearedOfWhatTheDisplayLeftInIt) {
    open();
    const std::optional<Surface> surface = display().surface(top->id());
    ASSERT_TRUE(surface);
    Framebuffer framebuffer;
    surface->pixels.row32(0)[0] = 0xFF123456; // not a pixel any writer here leaves
    ASSERT_TRUE(framebuffer.resize({120, 80}, surface));
    EXPECT_TRUE(framebuffer.is_surface());
    EXPECT_EQ(surface->pixels.row32(0)[0], 0u);
    EXPECT_TRUE(framebuffer.is_current({120, 80}, surface));
    EXPECT_FALSE(framebuffer.is_current({120, 80}, Surface{surface->pixels, surface->serial + 1}));
    EXPECT_FALSE(framebuffer.is_current({120, 80}, std::nullopt));
}

} // namespace
} // namespace ui::test

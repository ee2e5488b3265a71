// The window's pixels: drawn in place in the display's surface where the display shares one,
// taken anew when the display replaces it, and kept by the window itself where it cannot be
// had; what the display shows is the same either way.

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

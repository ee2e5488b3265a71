// Painting: invalidating only records damage; once the queue is empty one paint serves all
// of it, parents before children, each window clipped to what it alone shows, and only the
// damaged rectangles are presented.

#include "ui_test.h"

namespace ui::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns the rectangles the log records for one window, in paint order and in that window's own
// coordinates. The prefix ends in a space after "paint" and must stand at the very start of an
// entry, so asking for "a" does not pick up the entries of "a1".
std::vector<Rect> paint_rects(const Log& log, const std::string& name) {
    std::vector<Rect> rects;
    const std::string prefix = name + " paint ";
    for (const std::string& entry : log) {
        if (entry.rfind(prefix, 0) != 0)
            continue;
        Rect r;
        std::sscanf(entry.c_str() + prefix.size(), "%d,%d %dx%d", &r.x, &r.y, &r.width, &r.height);
        rects.push_back(r);
    }
    return rects;
}

// A 200 by 100 client area with two overlapping children, b above a, and a1 inside a.
class Painting : public UiTest {
protected:
    // The members are built before this body runs, so the first paint already includes the
    // children. The log and the presentations are then emptied, so that a test sees only what it
    // causes itself, while the painted pixels stay on the display.
    Painting() {
        top.show();
        system().process_pending();
        take_log();
        display().clear_presentations();
    }

    COLORREF shown_at(Point p) { return display().pixel(top.id(), p); }

    // Parents are declared before their children because each child's constructor takes its
    // parent. In top's coordinates a covers 10 to 59 both ways, b 40 to 89, and a1, placed
    // relative to a, 15 to 24. The pixels tested below follow from these numbers.
    ProbeTop top{m_log, "top", grey, outer_for({200, 100}), "painting"};
    ProbeWindow a{m_log, "a", red, top, Rect{10, 10, 50, 50}};
    ProbeWindow b{m_log, "b", green, top, Rect{40, 40, 50, 50}};
    ProbeWindow a1{m_log, "a1", blue, a, Rect{5, 5, 10, 10}};
};

TEST_F(Painting, TheFirstPaintShowsEveryWindowInItsPlace) {
    // Points on both sides of the edges: (24, 24) is a1's last pixel and (25, 25) is a's again.
    // (40, 40) lies in both a and b and shows b, the later sibling.
    const struct {
        Point at;
        COLORREF colour;
    } cases[] = {{{0, 0}, grey},   {{10, 10}, red},   {{15, 15}, blue},  {{24, 24}, blue},
                 {{25, 25}, red},  {{39, 39}, red},   {{40, 40}, green}, {{89, 89}, green},
                 {{90, 90}, grey}, {{199, 99}, grey}, {{59, 39}, red},   {{60, 39}, grey}};
    for (const auto& c : cases)
        EXPECT_EQ(shown_at(c.at), c.colour) << c.at.x << "," << c.at.y;
}

TEST_F(Painting, InvalidationsDuringOneMessageMakeOnePaintOfTheMergedDamage) {
    // Posting puts the three calls inside a single message, so the log can be looked at before the
    // queue runs empty.
    system().post([&] {
        a1.invalidate({0, 0, 4, 4});
        a1.invalidate({2, 2, 4, 4});
        a1.invalidate({5, 5, 5, 5}); // overlaps the second: all three become one
        EXPECT_THAT(take_log(), IsEmpty()) << "nothing is painted inside the message";
    });
    system().process_pending();
    // The first two rectangles join into 0,0 6x6. The third shares the pixel (5, 5) with that
    // union, which makes 0,0 10x10, all of a1.
    EXPECT_THAT(take_log(), ElementsAre("a1 paint 0,0 10x10"));
    ASSERT_EQ(display().presentations().size(), 1u);
    // Presented rectangles are in top's coordinates: a1's origin is 10 + 5 = 15 both ways.
    EXPECT_THAT(display().presentations()[0].rects, ElementsAre(Rect{15, 15, 10, 10}));
}

TEST_F(Painting, DisjointDamageIsPaintedAndPresentedPieceByPieceInOnePass) {
    system().post([&] {
        a.invalidate({20, 0, 10, 4});
        top.invalidate({150, 80, 20, 10});
    });
    system().process_pending();
    // top paints first although a was invalidated first, since the paint order follows the window
    // tree. The presented pieces below are expected in the order of the invalidations, with a's
    // moved by its origin from (20, 0) to (30, 10).
    EXPECT_THAT(take_log(), ElementsAre("top paint 150,80 20x10", "a paint 20,0 10x4"));
    ASSERT_EQ(display().presentations().size(), 1u);
    EXPECT_THAT(display().presentations()[0].rects,
                ElementsAre(Rect{30, 10, 10, 4}, Rect{150, 80, 20, 10}));
}

TEST_F(Painting, ChildrenAreClippedOutOfTheirParentsAndLaterSiblingsOutOfEarlierOnes) {
    top.invalidate();
    system().process_pending();
    const Log log = take_log();
    for (const Rect& r : paint_rects(log, "top")) {
        EXPECT_FALSE(r.intersects(a.rect())) << describe(r);
        EXPECT_FALSE(r.intersects(b.rect())) << describe(r);
    }
    for (const Rect& r : paint_rects(log, "a")) {
        // a1's rectangle is relative to a, as are a's logged rectangles, so they compare directly.
        // b's is relative to top, so a's are translated by a's origin first.
        EXPECT_FALSE(r.intersects(a1.rect())) << describe(r);
        EXPECT_FALSE(r.translated(a.rect().origin()).intersects(b.rect())) << describe(r);
    }
    // Parents before children, siblings in creation order.
    std::vector<std::string> order;
    // A window clipped into several pieces logs several paints in a row, which count once here. A
    // window returned to after another one would appear twice and fail the check.
    for (const std::string& entry : log) {
        const std::string name = entry.substr(0, entry.find(' '));
        if (order.empty() || order.back() != name)
            order.push_back(name);
    }
    EXPECT_THAT(order, ElementsAre("top", "a", "a1", "b"));
}

TEST_F(Painting, AChildThatPaintsNothingLeavesItsParentsPaintOutOfItsArea) {
    // Without a colour the window draws nothing, so its area still holds the grey top painted
    // there before it existed.
    ProbeWindow hole(m_log, "hole", std::nullopt, top, Rect{120, 20, 30, 30});
    system().process_pending();
    // The parent now tries to paint everything blue; the hole keeps what it showed before.
    top.on_event = [](Event& event) {
        if (event.type() == Event::Type::Paint)
            fill_rect(static_cast<PaintEvent&>(event).dc(), {-1000, -1000, 3000, 3000}, blue);
    };
    top.invalidate();
    system().process_pending();
    // The hole covers 120 to 149 across and 20 to 49 down: three points inside it, two of them
    // opposite corners, then three just outside its left, right and bottom edges.
    EXPECT_EQ(shown_at({135, 35}), grey);
    EXPECT_EQ(shown_at({120, 20}), grey);
    EXPECT_EQ(shown_at({149, 49}), grey);
    EXPECT_EQ(shown_at({119, 35}), blue);
    EXPECT_EQ(shown_at({150, 35}), blue);
    EXPECT_EQ(shown_at({135, 50}), blue);
}

TEST_F(Painting, EachWindowGetsTheDamageInItsOwnCoordinatesClippedToItsBounds) {
    top.invalidate({30, 20, 100, 8}); // across a (10 to 60) and a1 (15 to 25) but above b
    system().process_pending();
    const Log log = take_log();
    // The damage spans 30 to 129 across and 20 to 27 down. a ends at 59, so its part is 30 wide,
    // and less a's origin (10, 10) it starts at (20, 10). top keeps the rest, from 60 on, 70 wide.
    EXPECT_THAT(paint_rects(log, "a"), ElementsAre(Rect{20, 10, 30, 8}));
    EXPECT_THAT(paint_rects(log, "a1"), IsEmpty());
    EXPECT_THAT(paint_rects(log, "b"), IsEmpty());
    EXPECT_THAT(paint_rects(log, "top"), ElementsAre(Rect{60, 20, 70, 8}));
}

TEST_F(Painting, NothingIsPaintedOrPresentedWhenNothingChanged) {
    // An empty message still makes the loop run, which shows that handling a message does not by
    // itself cause a paint.
    system().post([] {});
    system().process_pending();
    EXPECT_THAT(take_log(), IsEmpty());
    EXPECT_THAT(display().presentations(), IsEmpty());
}

TEST_F(Painting, AnExposureRepaintsTheWholeWindowFromItsCurrentState) {
    display().expose(top.id());
    system().process_pending();
    EXPECT_FALSE(paint_rects(m_log, "top").empty());
    EXPECT_THAT(paint_rects(m_log, "a1"), ElementsAre(Rect{0, 0, 10, 10}));
    ASSERT_EQ(display().presentations().size(), 1u);
    EXPECT_THAT(display().presentations()[0].rects, ElementsAre(Rect{0, 0, 200, 100}));
}

TEST_F(Painting, MovingAWindowRepaintsWhereItWasAndWhereItGoes) {
    a1.set_rect({30, 30, 10, 10}); // in a, from frame (15, 15) to (40, 40), under b
    system().process_pending();
    EXPECT_EQ(shown_at({15, 15}), red);
    EXPECT_EQ(shown_at({45, 45}), green) << "b stays above a's children";
    EXPECT_EQ(shown_at({25, 25}), red);
    ASSERT_EQ(display().presentations().size(), 1u);
    // Both the old and the new place are presented, although b covers all of the new one and its
    // pixels stay green.
    EXPECT_THAT(display().presentations()[0].rects,
                ElementsAre(Rect{15, 15, 10, 10}, Rect{40, 40, 10, 10}));
}

TEST_F(Painting, TheContextIsTranslatedAndClippedAndRestoredForEachWindow) {
    // a leaves the context with an extra saved state and a shifted origin. a1 and b are painted
    // after it, so their pixels land in the right place only if the context is put back between
    // windows.
    a.on_event = [](Event& event) {
        if (event.type() != Event::Type::Paint)
            return;
        const HDC dc = static_cast<PaintEvent&>(event).dc();
        fill_rect(dc, {-1000, -1000, 3000, 3000}, RGB(1, 2, 3)); // clipped to a's part
        SaveDC(dc);                                              // left unrestored
        SetViewportOrgEx(dc, 100, 0, nullptr);
    };
    b.on_event = [](Event& event) {
        if (event.type() == Event::Type::Paint)
            SetPixel(static_cast<PaintEvent&>(event).dc(), 0, 49, RGB(9, 9, 9));
    };
    top.invalidate();
    system().process_pending();
    // The first two points are a's top left corner and, in its bottom row, the last pixel before b
    // begins. The next two lie one pixel outside a's left and right edges.
    EXPECT_EQ(shown_at({10, 10}), RGB(1, 2, 3));
    EXPECT_EQ(shown_at({39, 59}), RGB(1, 2, 3));
    EXPECT_EQ(shown_at({9, 10}), grey);
    EXPECT_EQ(shown_at({60, 39}), grey);
    EXPECT_EQ(shown_at({15, 15}), blue) << "a1 comes after a, with its own origin";
    EXPECT_EQ(shown_at({40, 89}), RGB(9, 9, 9)) << "b's (0, 49)";
}

TEST_F(Painting, HidingAWindowShowsWhatWasBeneathIt) {
    b.set_visible(false);
    system().process_pending();
    // (45, 45) is where a and b overlap, so a appears there. At (70, 70) b had only top beneath
    // it.
    EXPECT_EQ(shown_at({45, 45}), red);
    EXPECT_EQ(shown_at({70, 70}), grey);
}

} // namespace
} // namespace ui::test

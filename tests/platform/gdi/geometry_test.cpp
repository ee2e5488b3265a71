// The one geometry of every layer: rectangles leave out their right and bottom edges, so the
// tests look at those edges, and RECTs convert at the platform's calls.

#include "platform/gdi/geometry.h"

#include <gtest/gtest.h>

namespace gdi {
namespace {

TEST(Rect, LeavesOutItsRightAndBottomEdges) {
    const Rect r{2, 3, 4, 5};
    EXPECT_EQ(r.right(), 6);
    EXPECT_EQ(r.bottom(), 8);
    EXPECT_TRUE(r.contains(Point{2, 3}));
    EXPECT_TRUE(r.contains(Point{5, 7}));
    EXPECT_FALSE(r.contains(Point{6, 7}));
    EXPECT_FALSE(r.contains(Point{5, 8}));
    EXPECT_FALSE(r.contains(Point{1, 3}));
}

TEST(Rect, RectanglesThatOnlyTouchDoNotIntersect) {
    const Rect left{0, 0, 10, 10};
    EXPECT_FALSE(left.intersects({10, 0, 5, 10}));
    EXPECT_FALSE(left.intersects({0, 10, 10, 5}));
    EXPECT_TRUE(left.intersects({9, 9, 5, 5}));
    EXPECT_EQ(left.intersected({9, 9, 5, 5}), (Rect{9, 9, 1, 1}));
    EXPECT_EQ(left.intersected({10, 0, 5, 10}), Rect{});
}

TEST(Rect, UnionIgnoresEmptyRectangles) {
    EXPECT_EQ((Rect{1, 1, 2, 2}).united({5, 6, 1, 1}), (Rect{1, 1, 5, 6}));
    EXPECT_EQ((Rect{1, 1, 2, 2}).united({50, 50, 0, 7}), (Rect{1, 1, 2, 2}));
    EXPECT_EQ(Rect{}.united({3, 4, 1, 1}), (Rect{3, 4, 1, 1}));
}

TEST(Rect, ContainsEveryRectangleInsideItUpToItsEdges) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.contains(Rect{0, 0, 10, 10}));
    EXPECT_FALSE(r.contains(Rect{1, 0, 10, 10}));
    EXPECT_TRUE(r.contains(Rect{40, 40, 0, 0})); // nothing is inside everything
}

TEST(Rect, ConvertsToAndFromTheEdgesOfARECT) {
    const RECT edges{-3, 4, 7, 9};
    const Rect r = Rect::from(edges);
    EXPECT_EQ(r, (Rect{-3, 4, 10, 5}));
    const RECT back = r.to_rect();
    EXPECT_EQ(back.left, -3);
    EXPECT_EQ(back.top, 4);
    EXPECT_EQ(back.right, 7);
    EXPECT_EQ(back.bottom, 9);
    EXPECT_TRUE(Rect::from(RECT{5, 5, 5, 9}).is_empty());
}

} // namespace
} // namespace gdi

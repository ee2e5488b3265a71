// Regions and damage: the arithmetic every paint rests on, over the graphics layer's
// rectangles (tested with it).

#include "platform/ui/damage.h"
#include "platform/ui/paint_layers.h"
#include "platform/ui/region.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>

namespace ui {
namespace {

// A region is checked pixel by pixel against sets of pixels built directly: a different route
// from the splitting it does.
using Pixels = std::array<std::array<bool, 24>, 24>;

Pixels pixels_of(const Region& region) {
    Pixels pixels{};
    for (const Rect& r : region.rects()) {
        for (int y = r.y; y < r.bottom(); ++y) {
            for (int x = r.x; x < r.right(); ++x) {
                EXPECT_FALSE(pixels[y][x]) << "pieces overlap at " << x << "," << y;
                pixels[y][x] = true;
            }
        }
    }
    return pixels;
}

Rect random_rect(std::mt19937& random) {
    std::uniform_int_distribution<int> coordinate(0, 23);
    const int x1 = coordinate(random), x2 = coordinate(random);
    const int y1 = coordinate(random), y2 = coordinate(random);
    return Rect::from_edges(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1,
                            std::max(y1, y2) + 1);
}

TEST(Region, SubtractingLeavesExactlyThePixelsOutsideTheCutsInDisjointPieces) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const Rect start = random_rect(random);
        const std::array cuts = {random_rect(random), random_rect(random), random_rect(random)};
        Region region(start);
        for (const Rect& cut : cuts)
            region.subtract(cut);
        const Pixels got = pixels_of(region);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                bool expected = start.contains(Point{x, y});
                for (const Rect& cut : cuts)
                    expected = expected && !cut.contains(Point{x, y});
                ASSERT_EQ(got[y][x], expected) << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

TEST(Region, IntersectingAndTranslatingKeepThePieces) {
    Region region(Rect{0, 0, 10, 10});
    region.subtract({3, 3, 4, 4});
    const Region moved = region.intersected({0, 0, 5, 10}).translated({100, 0});
    int area = 0;
    for (const Rect& r : moved.rects()) {
        EXPECT_GE(r.x, 100);
        EXPECT_LE(r.right(), 105);
        area += r.width * r.height;
    }
    EXPECT_EQ(area, 50 - 2 * 4); // the left half, less the cut's two columns inside it
}

// Child windows and the parts a window paints itself are stacked alike: a pixel shows on the
// topmost layer there, and on every one above the topmost opaque layer there, never beneath.
// Checked pixel by pixel against that rule, a different route from cutting regions top down.
TEST(StackedLayers, EachLayerShowsWhatNoOpaqueLayerAboveItCovers) {
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        Region area(random_rect(random));
        area.subtract(random_rect(random));
        std::vector<Layer> layers;
        for (int i = 0; i < 4; ++i)
            layers.push_back({random_rect(random), random() % 3 != 0});
        const StackedLayers stacked = stack_layers<Layer>(area, layers);
        ASSERT_EQ(stacked.shown.size(), layers.size());
        const Pixels in_area = pixels_of(area);
        const Pixels base = pixels_of(stacked.base);
        std::vector<Pixels> shown;
        for (const Region& region : stacked.shown)
            shown.push_back(pixels_of(region));
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                bool covered = false; // by an opaque layer above the one looked at
                for (std::size_t i = layers.size(); i-- > 0;) {
                    const bool expected =
                        in_area[y][x] && !covered && layers[i].rect.contains(Point{x, y});
                    ASSERT_EQ(shown[i][y][x], expected)
                        << "round " << round << ", layer " << i << " at " << x << "," << y;
                    covered = covered || (layers[i].opaque && layers[i].rect.contains(Point{x, y}));
                }
                ASSERT_EQ(base[y][x], in_area[y][x] && !covered)
                    << "round " << round << ", base at " << x << "," << y;
            }
        }
    }
}

struct DamageCase {
    const char* name;
    std::vector<Rect> added;
    std::vector<Rect> expected;
};

TEST(Damage, MergesOverlappingRectanglesAndKeepsApartTheOthers) {
    const DamageCase cases[] = {
        {"overlapping become their union", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"contained adds nothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        {"touching edges stay apart",
         {{0, 0, 10, 10}, {10, 0, 5, 5}},
         {{0, 0, 10, 10}, {10, 0, 5, 5}}},
        {"a bridge joins two", {{0, 0, 4, 4}, {20, 0, 4, 4}, {2, 1, 20, 1}}, {{0, 0, 24, 4}}},
        {"empty adds nothing", {{0, 0, 4, 4}, {8, 8, 0, 3}}, {{0, 0, 4, 4}}},
    };
    for (const DamageCase& c : cases) {
        Damage damage;
        for (const Rect& r : c.added)
            damage.add(r);
        EXPECT_EQ(damage.rects(), c.expected) << c.name;
    }
}

// Past the limit, the pair whose bounding rectangle adds the fewest pixels merges: two small
// changes side by side, never a far one with a large one.
TEST(Damage, PastAHandfulOfPiecesMergesTheClosestPair) {
    Damage damage;
    damage.add({0, 0, 200, 200}); // a picture
    for (int i = 1; i < int(Damage::max_pieces); ++i)
        damage.add({300 + i * 50, 0, 2, 2});
    damage.add({300 + 50 + 3, 0, 2, 2}); // a pixel's gap from the first small piece
    ASSERT_EQ(damage.rects().size(), Damage::max_pieces);
    EXPECT_NE(std::ranges::find(damage.rects(), Rect{0, 0, 200, 200}), damage.rects().end());
    EXPECT_NE(std::ranges::find(damage.rects(), Rect{350, 0, 5, 2}), damage.rects().end());
    EXPECT_EQ(damage.take().size(), Damage::max_pieces);
    EXPECT_TRUE(damage.is_empty());
}

// A merged pair that comes to overlap a third piece takes it in, so the pieces stay disjoint.
TEST(Damage, AMergedPairTakesInWhatItComesToOverlap) {
    Damage damage;
    damage.add({0, 0, 4, 4});
    damage.add({6, 0, 4, 4});
    damage.add({5, 2, 1, 10}); // between the two, touching neither
    for (int i = 3; i <= int(Damage::max_pieces); ++i)
        damage.add({1000 * i, 0, 1, 1});
    std::int64_t area = 0;
    for (const Rect& r : damage.rects())
        area += std::int64_t(r.width) * r.height;
    ASSERT_EQ(damage.rects().size(), Damage::max_pieces - 1);
    EXPECT_EQ(area, 10 * 12 + int(Damage::max_pieces) - 2);
}

} // namespace
} // namespace ui

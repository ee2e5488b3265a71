/*
 * Judges the finished picture from its pixels alone, with no access to the part map it was made
 * from. Teal is matched exactly, and the other pixels are sorted into marble and shadow by
 * brightness. The tallies and connected regions then go to the checklist as separate expectations,
 * so one failure does not hide the next.
 */
#include "at_sign_checks.h"

#include "at_sign_census.h"
#include "at_sign_colours.h"
#include "regions.h"

#include <algorithm>
#include <cstdlib>

namespace pictures {
namespace {

// One channel that is far enough off is sufficient; the other two may equal teal's.
bool differs_from_teal(Rgb c) {
    return std::abs(c.r - kTeal.r) >= 128 || std::abs(c.g - kTeal.g) >= 128 ||
           std::abs(c.b - kTeal.b) >= 128;
}

std::string box_text(const Box& b) {
    return "columns " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", rows " +
           std::to_string(b.top) + ".." + std::to_string(b.bottom);
}

// The limits are inclusive: a box that just touches them passes.
bool inside(const Box& b, int left, int top, int right, int bottom) {
    return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom;
}

} // namespace

void check_at_sign(const Image& image, Checklist& list) {
    const AtSignTargets t;
    const Regions teal =
        find_regions(kSide, kSide, [&](int x, int y) { return image(x, y) == kTeal; });
    const Regions figure =
        find_regions(kSide, kSide, [&](int x, int y) { return image(x, y) != kTeal; });
    int teal_total = 0;
    int marble = 0;
    int shadow = 0;
    bool sharp = true;
    std::map<Rgb, int> shadow_counts;
    for (std::size_t i = 0; i < image.size(); ++i) {
        const Rgb c = image.at(i);
        teal_total += c == kTeal ? 1 : 0;
        if (c == kTeal) {
            continue;
        }
        sharp = sharp && differs_from_teal(c);
        marble += marble_colour(c) ? 1 : 0;
        // The darkest and lightest shadow_at tones are {25, 12, 0} and {27, 13, 0}, well below 64.
        // Marble needs 128 or more in each channel, so no pixel can be counted as both.
        if (c.r < 64 && c.g < 64 && c.b < 64) {
            ++shadow;
            ++shadow_counts[c];
        }
    }
    const Rgb mode =
        std::max_element(shadow_counts.begin(), shadow_counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const int corners_teal = (image(0, 0) == kTeal) + (image(kSide - 1, 0) == kTeal) +
                             (image(0, kSide - 1) == kTeal) +
                             (image(kSide - 1, kSide - 1) == kTeal);
    // The count is compared first, so the two indexed reads happen only when both regions exist.
    const bool two_teal_regions =
        teal.count() == 2 && teal.touches_edge[0] && !teal.touches_edge[1];

    list.expect(corners_teal == 4, "all four corners teal");
    // With the default targets this is 36864 - 9024 - 2571 = 25269 teal pixels, of which 24422 are
    // surround and 847 counter.
    list.expect(teal_total == 36864 - t.marble - t.shadow,
                "teal pixels: " + std::to_string(teal_total));
    list.expect(two_teal_regions, "teal forms the surround and one enclosed counter");
    if (two_teal_regions) {
        list.expect(teal.size[0] == 36864 - t.marble - t.shadow - t.counter,
                    "surround: " + std::to_string(teal.size[0]) + " pixels");
        list.expect(teal.size[1] == t.counter && inside(teal.box[1], 82, 69, 110, 112),
                    "counter: " + std::to_string(teal.size[1]) + " pixels, " +
                        box_text(teal.box[1]));
    }
    list.expect(figure.count() == 1 && inside(figure.box[0], 16, 20, 172, 170),
                "figure in one piece: " + std::to_string(figure.size[0]) + " pixels, " +
                    box_text(figure.box[0]));
    list.expect(sharp, "every figure pixel differs from teal by 128 in some channel");
    list.expect(marble == t.marble, "marble pixels: " + std::to_string(marble));
    list.expect(shadow == t.shadow, "shadow pixels: " + std::to_string(shadow));
    // A figure colour between the two brightness ranges is in neither tally, so the sum falls
    // short of the figure's size.
    list.expect(marble + shadow == figure.size[0], "every figure pixel is marble or shadow");
    // The third tone, {25, 12, 0}, may occur but must not be the commonest.
    list.expect(mode == Rgb{26, 13, 0} || mode == Rgb{27, 13, 0},
                "commonest shadow colour " + to_string(mode));
    const auto counts = colour_counts(image);
    // Black would pass the shadow test above, so it needs its own check.
    list.expect(counts.count(Rgb{0, 0, 0}) == 0, "no pure black");
    // The target includes teal and the shadow tones, which make_at_sign subtracts before it fits
    // the marble's palette.
    list.expect(int(counts.size()) == t.colours,
                "distinct colours: " + std::to_string(counts.size()));
}

} // namespace pictures

/*
 * Builds one colour count from the decoded picture, derives the colour checks from it, and
 * compares the corners by pixel index. Findings are gathered first and reported afterwards, so one
 * failing check does not hide the later ones.
 */
#include "fond_checks.h"

#include "fond.h"

#include <algorithm>

namespace pictures {

void check_fond(const Image& image, Checklist& list) {
    const FondTargets t;
    const auto counts = colour_counts(image);
    int most = 0;
    bool ordered = true;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        ordered = ordered && colour.r >= colour.g && colour.g >= colour.b;
    }
    const auto corners = corner_pixels();
    bool corners_ok = true;
    for (int i = 0; i < 4; ++i) {
        corners_ok = corners_ok &&
                     image.at(std::size_t(corners[std::size_t(i)])) == t.corners[std::size_t(i)];
    }
    // The label shows the colours found, so a failure can be read from the output.
    list.expect(corners_ok,
                "corners " + to_string(image(0, 0)) + ' ' + to_string(image(kSide - 1, 0)) + ' ' +
                    to_string(image(0, kSide - 1)) + ' ' + to_string(image(kSide - 1, kSide - 1)));
    list.expect(ordered, "every pixel has red >= green >= blue");
    list.expect(counts.count(kTeal) == 0, "no teal");
    list.expect(most <= t.most_per_colour,
                "commonest colour covers " + std::to_string(most) + " pixels");
    // Equality, not a limit: 3717 colours fail just as 3719 do.
    list.expect(int(counts.size()) == t.colours,
                "distinct colours: " + std::to_string(counts.size()));
}

} // namespace pictures

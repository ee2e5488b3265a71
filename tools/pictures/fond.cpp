/*
 * Draws creases, turns them into heights, then lightness, then brown pixels, and last sets the
 * exact corner colours and fits the palette. Both crease batches draw from one generator, so
 * changing the first batch also changes every crease of the second.
 */
#include "fond.h"

#include "paper_relief.h"
#include "paper_shading.h"

#include <cstddef>
#include <vector>

namespace pictures {

void make_fond(FondPicture& out) {
    const FondTargets targets;
    Random random(0x46'6F'6E'64); // "Fond"
    std::vector<Crease> creases;
    add_creases(random, {70, 8, 30, 8, 24, 250, 600}, creases); // folds
    add_creases(random, {90, 3, 10, 3, 6, 150, 350}, creases);  // wrinkles
    Grid<std::int64_t> light = paper_lightness(paper_height(creases));
    match_corner_lightness(light, targets.corners);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            out.image(x, y) = kraft_colour(light(x, y), x, y);
        }
    }
    // Set before fitting, because the fitter counts colours as it finds them and then leaves these
    // pinned pixels alone.
    const auto corners = corner_pixels();
    for (int i = 0; i < 4; ++i) {
        out.image.at(std::size_t(corners[std::size_t(i)])) = targets.corners[std::size_t(i)];
    }
    std::vector<int> all(out.image.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = int(i);
    }
    out.palette = fit_palette(
        out.image, all,
        {paper_colour, targets.most_per_colour, std::vector<int>(corners.begin(), corners.end())},
        targets.colours);
}

} // namespace pictures

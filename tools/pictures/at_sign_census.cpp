/*
 * Measures the part map by splitting it into connected regions of figure and of teal, and cleans
 * it up with the same split. A teal region that touches the picture's edge is taken as surround,
 * any other as enclosed. Tidying comes before fitting, because the fit gives up on a map that is
 * not well formed.
 */
#include "at_sign_census.h"

#include <algorithm>

namespace pictures {

AtSignCensus take_census(const Parts& parts) {
    AtSignCensus census;
    census.teal = find_regions(kSide, kSide, [&](int x, int y) { return !is_figure(parts(x, y)); });
    const Regions figure =
        find_regions(kSide, kSide, [&](int x, int y) { return is_figure(parts(x, y)); });
    int enclosed = 0;
    int edge = 0;
    // With several regions of a kind the last one wins here; well_formed then turns false.
    for (int id = 0; id < census.teal.count(); ++id) {
        if (census.teal.touches_edge[id] != 0) {
            ++edge;
            census.surround_id = id;
            census.surround = census.teal.size[id];
        } else {
            ++enclosed;
            census.counter_id = id;
            census.counter = census.teal.size[id];
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        census.marble += parts.at(i) == Part::Marble ? 1 : 0;
        census.shadow += parts.at(i) == Part::Shadow ? 1 : 0;
    }
    census.well_formed = figure.count() == 1 && edge == 1 && enclosed == 1;
    return census;
}

void tidy_at_sign(Parts& parts) {
    const Regions figure =
        find_regions(kSide, kSide, [&](int x, int y) { return is_figure(parts(x, y)); });
    const auto main_piece =
        int(std::max_element(figure.size.begin(), figure.size.end()) - figure.size.begin());
    const Regions teal =
        find_regions(kSide, kSide, [&](int x, int y) { return !is_figure(parts(x, y)); });
    // Of equally large pockets the first stays the counter; with none enclosed it stays -1 and
    // nothing is filled.
    int counter = -1;
    for (int id = 0; id < teal.count(); ++id) {
        if (teal.touches_edge[id] == 0 && (counter < 0 || teal.size[id] > teal.size[counter])) {
            counter = id;
        }
    }
    // Both region maps were taken before this loop, so its edits cannot change which pixels count
    // as stray.
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (figure.id(x, y) >= 0 && figure.id(x, y) != main_piece) {
                parts(x, y) = Part::Teal;
            }
            const int t = teal.id(x, y);
            if (t >= 0 && teal.touches_edge[t] == 0 && t != counter) {
                parts(x, y) = Part::Shadow;
            }
        }
    }
}

} // namespace pictures

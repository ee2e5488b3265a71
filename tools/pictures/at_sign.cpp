/*
 * Builds the picture in one pass: the strokes are rasterised, tidied, nudged to exact pixel counts
 * and only then coloured. The raw census is taken before tidying, so it records the outline as
 * drawn. If fitting fails, the image and palette are left untouched.
 */
#include "at_sign.h"

#include "at_sign_colours.h"

#include <map>
#include <vector>

namespace pictures {

bool make_at_sign(AtSignPicture& out, std::string& error) {
    const AtSignTargets targets;
    Parts parts = rasterise_at_sign(AtSignLayout{});
    out.raw = take_census(parts);
    tidy_at_sign(parts);
    if (!fit_at_sign_counts(parts, targets, out.edits)) {
        error = "the at sign's pixel counts could not be fitted";
        return false;
    }
    std::vector<int> marble;
    std::map<Rgb, int> others; // teal and the shadow tones
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            switch (parts(x, y)) {
            case Part::Teal:
                out.image(x, y) = kTeal;
                ++others[kTeal];
                break;
            case Part::Shadow:
                out.image(x, y) = shadow_at(x, y);
                ++others[out.image(x, y)];
                break;
            case Part::Marble:
                out.image(x, y) = marble_at(x, y);
                marble.push_back(y * kSide + x);
                break;
            }
        }
    }
    // The marble gets the colours the rest leaves over: with teal and all three shadow tones
    // present, 476 - 4 = 472.
    out.palette = fit_palette(out.image, marble, {marble_colour, int(marble.size()), {}},
                              targets.colours - int(others.size()));
    return true;
}

} // namespace pictures

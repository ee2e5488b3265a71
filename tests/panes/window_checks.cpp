/*
 * Compares what a ProgramWindow presents, or what a picture holds, with colours supplied by an
 * Expected function. The window checks read pixels only through shown(), and the digit and picture
 * checks build an Expected and hand it to shows(). pixels_of() follows a picture as it changes,
 * whereas snapshot() freezes it, so a test can take a snapshot, act, and pass it to holds().
 */
#include "window_checks.h"

#include "support/hex.h"

#include <vector>

namespace panes::test {

using test_support::hex;

// Pixels for which `expected` gives nullopt are skipped, and an area without pixels succeeds.
testing::AssertionResult shows(const ProgramWindow& window, const vcl::TRect& area,
                               const Expected& expected) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const auto colour = expected(x - area.left, y - area.top);
            if (colour && window.shown(x, y) != *colour)
                return testing::AssertionFailure()
                       << "(" << x << ", " << y << ") shows " << hex(window.shown(x, y))
                       << " instead of " << hex(*colour);
        }
    }
    return testing::AssertionSuccess();
}

// Two passes: the pane outside the label must be entirely in the window's colour, then the label
// must contain enough black. The second pass is needed because the first accepts anything inside
// the label.
testing::AssertionResult shows_digit(const ProgramWindow& window, const TImage& pane,
                                     const TLabel& digit) {
    const vcl::TRect pane_rect = pane.BoundsRect();
    const vcl::TRect label = digit.BoundsRect();
    const auto around_digit = [&](int x, int y) -> std::optional<COLORREF> {
        if (contains(label, pane_rect.left + x, pane_rect.top + y))
            return std::nullopt;
        return window_colour();
    };
    if (auto result = shows(window, pane_rect, around_digit); !result)
        return result << " around digit " << digit.Caption();
    int ink = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x)
            ink += window.shown(x, y) == black ? 1 : 0;
    }
    // A digit of a 19-pixel bold font has strokes at least 2 pixels wide over most of its
    // height.
    if (ink < 20)
        return testing::AssertionFailure() << "digit " << digit.Caption() << " is not there";
    return testing::AssertionSuccess();
}

testing::AssertionResult shows_picture(const ProgramWindow& window, TImage& pane) {
    auto& picture = pane.Picture();
    const vcl::TRect area = vcl::Bounds(pane.Left(), pane.Top(), picture.Width(), picture.Height());
    if (auto result = shows(window, area, pixels_of(picture)); !result)
        return result << " in " << pane.Name();
    return testing::AssertionSuccess();
}

// Asked for at each call, so a changed system colour is picked up.
COLORREF window_colour() {
    return GetSysColor(COLOR_BTNFACE);
}

// Half-open like the loops in shows(): left 10 and right 12 contain columns 10 and 11.
bool contains(const vcl::TRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

Expected pixels_of(vcl::TPicture& picture) {
    vcl::TCanvas& canvas = picture.Bitmap().Canvas();
    // Always yields a colour, which is why snapshot() and holds() dereference the result without
    // testing it.
    return [&canvas](int x, int y) { return COLORREF(canvas.Pixels(x, y)); };
}

Expected snapshot(vcl::TPicture& picture) {
    const int width = picture.Width();
    std::vector<COLORREF> pixels;
    const Expected now = pixels_of(picture);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(*now(x, y));
    }
    return [pixels = std::move(pixels), width](int x, int y) {
        // Row-major and unchecked: at width 192, (3, 2) is element 387. Coordinates must lie
        // within the picture's size when the snapshot was taken.
        return pixels[std::size_t(y * width + x)];
    };
}

// Loops over the picture's present size, so a snapshot passed in must come from a picture of the
// same size.
testing::AssertionResult holds(vcl::TPicture& picture, const Expected& expected) {
    const Expected now = pixels_of(picture);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto colour = expected(x, y);
            if (colour && *now(x, y) != *colour)
                return testing::AssertionFailure()
                       << "the picture's (" << x << ", " << y << ") is " << hex(*now(x, y))
                       << " instead of " << hex(*colour);
        }
    }
    return testing::AssertionSuccess();
}

// Ignores the position and never gives nullopt, so each pixel of the area is compared.
Expected filled(COLORREF colour) {
    return [colour](int, int) { return colour; };
}

} // namespace panes::test

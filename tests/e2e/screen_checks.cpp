/*
 * Judges a captured image pixel by pixel and reports a deviation with its position. The checks for
 * whole controls are built from small ones: `inside` guards areas before they are read,
 * `line_colour` recognises a straight frame edge, and `count_dark` stands in for reading text and
 * glyphs. The window colour is passed in by the caller, as `window_colour` takes it from a
 * capture, so no theme colour is fixed here. Nothing is kept between calls. Right and bottom
 * bounds are exclusive throughout.
 */
#include "screen_checks.h"

#include <algorithm>

namespace e2e {

namespace {

// Passes only if clipping the area to the capture leaves it unchanged. Checks call it before they
// read pixels, so an area over the edge becomes a readable failure and not a read outside the
// image.
testing::AssertionResult inside(const Image& screen, const Rect& area, const std::string& name) {
    if (screen.rect().intersected(area) == area)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << name << " (" << to_string(area) << ") is not inside the capture of "
           << to_string(screen.rect());
}

// One colour, different from `window`, all along the segment: a straight frame edge.
std::optional<Rgb> line_colour(const Image& screen, Point from, Point step, int length,
                               Rgb window) {
    // The first pixel sets the colour that the rest must match, so an edge may have any colour but
    // the window's. `from` is read whatever `length` is, so it must lie inside the capture.
    const Rgb colour = screen.at(from);
    if (colour == window)
        return std::nullopt;
    for (int i = 0; i < length; ++i) {
        if (screen.at(from.x + step.x * i, from.y + step.y * i) != colour)
            return std::nullopt;
    }
    return colour;
}

} // namespace

Rgb window_colour(const Image& client) {
    return client.at(2, 2);
}

testing::AssertionResult is_light_grey(Rgb colour) {
    // The smallest and largest channel bound brightness and tint together. For example (212, 208,
    // 200) passes with a spread of 12, pure white fails because 255 is over 250, and (200, 200,
    // 230) fails with a spread of 30.
    const int low = std::min({colour.r, colour.g, colour.b});
    const int high = std::max({colour.r, colour.g, colour.b});
    if (low >= 160 && high <= 250 && high - low <= 24)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << to_string(colour) << " is not a light grey";
}

testing::AssertionResult shows_picture(const Image& screen, Point at, const Image& picture,
                                       const std::string& name) {
    const Rect area{at.x, at.y, picture.width(), picture.height()};
    if (auto fits = inside(screen, area, name); !fits)
        return fits;
    // Counting goes on after the first mismatch, so the message tells a stray pixel from a shifted
    // picture. `first` is in the picture's coordinates and needs `at` added to find it on the
    // screen; it is set whenever `wrong` is not zero, which the message relies on.
    int wrong = 0;
    std::optional<Point> first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (screen.at(at.x + x, at.y + y) != picture.at(x, y)) {
                ++wrong;
                if (!first)
                    first = Point{x, y};
            }
        }
    }
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << name << " at " << to_string(at) << ": " << wrong << " of "
           << picture.width() * picture.height() << " pixels differ; first at " << to_string(*first)
           << " of the picture: shown " << to_string(screen.at(at.x + first->x, at.y + first->y))
           << ", expected " << to_string(picture.at(*first));
}

testing::AssertionResult is_filled(const Image& screen, const Rect& area, Rgb colour,
                                   const std::string& name, const Rect& except) {
    if (auto fits = inside(screen, area, name); !fits)
        return fits;
    int wrong = 0;
    std::optional<Point> first;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            // `except` is in the capture's coordinates, like `area`. Its pixels are not judged at
            // all, so a caller that expects something there must look for it separately.
            if (except.contains({x, y}) || screen.at(x, y) == colour)
                continue;
            ++wrong;
            if (!first)
                first = Point{x, y};
        }
    }
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << ": " << wrong << " pixels of " << to_string(area)
                                       << " are not " << to_string(colour) << "; first at "
                                       << to_string(*first) << ": " << to_string(screen.at(*first));
}

testing::AssertionResult is_surrounded_by(const Image& screen, const Rect& area, Rgb colour,
                                          const std::string& name) {
    // Growing by one pixel on each side turns an area at 10, 224 of 233 by 234 into one at 9, 223
    // of 235 by 236. Excluding the area itself below leaves just the outline.
    const Rect ring{area.x - 1, area.y - 1, area.width + 2, area.height + 2};
    // Clipped because `is_filled` refuses an area that leaves the capture; a control at the
    // capture's edge is judged by the sides that can be seen.
    const Rect visible = ring.intersected(screen.rect());
    return is_filled(screen, visible, colour, "the ring around " + name, area);
}

testing::AssertionResult shows_empty_pane(const Image& screen, const layout::ResultPane& pane,
                                          Rgb window, const std::string& name) {
    // The two checks complete each other: a digit outside its label fails here, while a pane with
    // no digit passes here and fails the dark count below.
    if (auto filled = is_filled(screen, pane.pane, window, name, pane.label); !filled)
        return filled;
    // A bold digit 19 pixels high has far more dark pixels than this; a missing or misplaced
    // one has none.
    constexpr int least_dark = 12;
    const int dark = count_dark(screen, pane.label);
    if (dark >= least_dark)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << name << ": its digit's rectangle " << to_string(pane.label) << " has " << dark
           << " dark pixels, not a digit";
}

testing::AssertionResult shows_group_frame(const Image& screen, const Rect& group, Rgb window,
                                           const Rect& visible) {
    // Only the visible part has to fit, so a group that runs on beneath a scroll bar can still be
    // judged.
    if (auto fits = inside(screen, group.intersected(visible), "the selector"); !fits)
        return fits;
    auto failure = [&](const std::string& what) {
        return testing::AssertionFailure() << "selector frame " << to_string(group) << ": " << what;
    };
    // Rows of the straight parts of the side edges, clear of the caption and the corners.
    const int side_top = group.y + group.height / 4;
    // For a group at y 10 and 205 high, `side_top` is 10 + 51 = 61 and the length is 215 - 25 - 61
    // = 129, so rows 61 to 189 are compared.
    const int side_length = group.bottom() - group.height / 8 - side_top;
    const auto vertical_edge = [&](int x, const char* which) -> testing::AssertionResult {
        // An edge scrolled out of the visible part cannot be judged and counts as passed.
        if (x < visible.x || x >= visible.right())
            return testing::AssertionSuccess();
        if (!line_colour(screen, {x, side_top}, {0, 1}, side_length, window))
            return failure(std::string("no straight ") + which + " edge in column " +
                           std::to_string(x));
        // The first letter of `which` picks the side, so the names passed in must keep starting
        // with "l" for the left edge. The neighbouring column must be plain window colour, or the
        // frame spills outwards.
        const int outside = which[0] == 'l' ? x - 1 : x + 1;
        if (outside >= visible.x && outside < visible.right() &&
            !is_filled(screen, {outside, side_top, 1, side_length}, window, "outside"))
            return failure(std::string("something drawn outside its ") + which + " edge");
        return testing::AssertionSuccess();
    };
    if (auto left = vertical_edge(group.x, "left"); !left)
        return left;
    if (auto right = vertical_edge(group.right() - 1, "right"); !right)
        return right;

    // The 16 pixels cut off at both ends keep the run clear of the corners. Where the visible part
    // ends before the group does, the right cut is taken from there.
    const int columns_from = group.x + 16;
    const int columns_to = std::min(group.right(), visible.right()) - 16;
    const int bottom = group.bottom() - 1;
    // The bottom edge is skipped when its row is hidden, and the row beneath it is looked at only
    // if that one is visible too.
    if (bottom < visible.bottom()) {
        if (!line_colour(screen, {columns_from, bottom}, {1, 0}, columns_to - columns_from, window))
            return failure("no straight bottom edge in row " + std::to_string(bottom));
        if (bottom + 1 < visible.bottom() &&
            !is_filled(screen, {columns_from, bottom + 1, columns_to - columns_from, 1}, window,
                       "below"))
            return failure("something drawn below its bottom edge");
    }

    // The top edge runs at mid-height of the caption; look for it right of the caption.
    const int top_from = group.x + group.width * 3 / 4;
    const int top_to = std::min(top_from + 60, visible.right());
    const int caption_height = group.height / 8;
    bool top_found = false;
    // The exact row depends on the caption's font, so a straight line in any of the first two
    // caption heights will do: rows 10 to 59 for a group at y 10 and 205 high.
    for (int y = group.y; y < group.y + 2 * caption_height && !top_found; ++y)
        top_found =
            line_colour(screen, {top_from, y}, {1, 0}, top_to - top_from, window).has_value();
    if (!top_found)
        return failure("no straight top edge right of the caption");

    const Rect caption{group.x, group.y, group.width / 2, caption_height};
    const int dark = count_dark(screen, caption);
    if (dark < 50)
        return failure("only " + std::to_string(dark) + " dark pixels where the caption should be");
    int leftmost = caption.right();
    // The inner loop stops at the best column so far, so later rows can only move `leftmost`
    // further left.
    for (int y = caption.y; y < caption.bottom(); ++y) {
        for (int x = caption.x; x < leftmost; ++x) {
            if (is_dark(screen.at(x, y)))
                leftmost = x;
        }
    }
    // With a group at x 10 and 722 wide the limit is 10 + 45 = 55, so a caption starting in column
    // 54 is the last one accepted.
    if (leftmost >= group.x + group.width / 16)
        return failure("the caption starts at column " + std::to_string(leftmost) +
                       ", not at the group's left");
    return testing::AssertionSuccess();
}

testing::AssertionResult shows_radio_item(const Image& screen, const Rect& band, Rgb window) {
    if (auto fits = inside(screen, band, "the item band"); !fits)
        return fits;
    auto failure = [&](const std::string& what) {
        return testing::AssertionFailure() << "item band " << to_string(band) << ": " << what;
    };
    // One pixel that differs from the window colour makes a column drawn, so the pale rim of a
    // smoothed mark belongs to the mark.
    auto column_drawn = [&](int x) {
        for (int y = band.y; y < band.bottom(); ++y) {
            if (screen.at(x, y) != window)
                return true;
        }
        return false;
    };
    // The mark is the first run of drawn columns; the caption starts after a gap.
    int first = band.x;
    while (first < band.right() && !column_drawn(first))
        ++first;
    if (first >= band.x + 8)
        return failure("nothing drawn within 8 pixels of its left edge");
    int end = first;
    while (end < band.right() && column_drawn(end))
        ++end;
    // The bounds start the wrong way round so that the first drawn pixel replaces both. `bottom`
    // is exclusive, hence the y + 1.
    int top = band.bottom();
    int bottom = band.y;
    for (int x = first; x < end; ++x) {
        for (int y = band.y; y < band.bottom(); ++y) {
            if (screen.at(x, y) != window) {
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    const Rect mark{first, top, end - first, bottom - top};
    // Width and height may differ by one pixel for rounding: 12 by 13 passes, 12 by 14 does not.
    if (mark.width < 10 || mark.width > 17 || std::abs(mark.width - mark.height) > 1)
        return failure("its mark is " + to_string(mark) + ", not a small round mark");
    // Both centres are doubled to stay in whole numbers, so the limit of 6 means 3 pixels. A mark
    // at y 45, 13 high, in a band at y 40, 24 high, gives 103 - 104 = -1.
    const int centre_offset = (mark.y * 2 + mark.height) - (band.y * 2 + band.height);
    if (std::abs(centre_offset) > 6)
        return failure("its mark " + to_string(mark) + " is not centred in the band's height");
    // A round mark leaves the corners of its bounding box in the window colour; a square box would
    // fill them.
    for (const Point corner :
         {Point{mark.x, mark.y}, Point{mark.right() - 1, mark.y}, Point{mark.x, mark.bottom() - 1},
          Point{mark.right() - 1, mark.bottom() - 1}}) {
        if (screen.at(corner) != window)
            return failure("its mark " + to_string(mark) + " has a square corner at " +
                           to_string(corner));
    }
    // Starting right at the mark's end includes the gap, which does no harm since only dark pixels
    // count.
    const Rect caption{end, band.y, band.right() - end, band.height};
    const int dark = count_dark(screen, caption);
    if (dark < 50)
        return failure("only " + std::to_string(dark) + " dark pixels where the caption should be");
    return testing::AssertionSuccess();
}

testing::AssertionResult shows_scroll_bars(const Image& client, int thickness) {
    const int t = thickness;
    const int w = client.width();
    const int h = client.height();
    if (w < 4 * t || h < 4 * t)
        return testing::AssertionFailure() << "the client area " << to_string(client.rect())
                                           << " is too small for two scroll bars";
    struct Button {
        const char* name;
        Rect area;
    };
    // The square where the bars meet belongs to neither, so the right and down buttons end one
    // thickness early. At 800 wide and 17 thick, the right button covers columns 766 to 782.
    const Button buttons[] = {
        {"left arrow of the horizontal bar", {0, h - t, t, t}},
        {"right arrow of the horizontal bar", {w - 2 * t, h - t, t, t}},
        {"up arrow of the vertical bar", {w - t, 0, t, t}},
        {"down arrow of the vertical bar", {w - t, h - 2 * t, t, t}},
    };
    for (const auto& button : buttons) {
        // The glyph sits well inside the button, whatever its exact thickness.
        const Rect glyph{button.area.x + 4, button.area.y + 4, t - 8, t - 8};
        if (count_dark(client, glyph) < 3)
            return testing::AssertionFailure()
                   << "no " << button.name << " in " << to_string(button.area);
    }
    return testing::AssertionSuccess();
}

int count_dark(const Image& screen, const Rect& area) {
    int dark = 0;
    // Parts outside the capture are dropped without a failure; an area wholly outside counts as 0
    // dark pixels.
    const Rect visible = area.intersected(screen.rect());
    for (int y = visible.y; y < visible.bottom(); ++y) {
        for (int x = visible.x; x < visible.right(); ++x)
            dark += is_dark(screen.at(x, y)) ? 1 : 0;
    }
    return dark;
}

std::optional<Point> find_picture(const Image& screen, const Image& picture, const Rect& view,
                                  const Rect& origins) {
    // Pixels outside both the view and the capture's bounds are never compared, so `origins` may
    // place the picture partly out of sight.
    const Rect usable = view.intersected(screen.rect());
    for (int oy = origins.y; oy < origins.bottom(); ++oy) {
        for (int ox = origins.x; ox < origins.right(); ++ox) {
            const Rect placed{ox, oy, picture.width(), picture.height()};
            const Rect seen = placed.intersected(usable);
            // Too small a visible part could match by chance. A picture of 200 by 100 needs at
            // least 5000 of its 20000 pixels in view.
            if (seen.width * seen.height * 4 < picture.width() * picture.height())
                continue;
            bool same = true;
            for (int y = seen.y; y < seen.bottom() && same; ++y) {
                for (int x = seen.x; x < seen.right() && same; ++x)
                    same = screen.at(x, y) == picture.at(x - ox, y - oy);
            }
            // Origins are tried row by row, so with several matches the topmost wins, then the
            // leftmost.
            if (same)
                return Point{ox, oy};
        }
    }
    return std::nullopt;
}

} // namespace e2e

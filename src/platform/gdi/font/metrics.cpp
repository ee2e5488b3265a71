/*
 * Converts between requested heights, em sizes and pixel metrics with integer arithmetic.
 * em_for_height runs first and rejects unusable designs and oversized requests; text_metrics then
 * asserts those same conditions on the em size it is given.
 */
#include "metrics.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace gdi {
namespace {

bool usable(const DesignMetrics& design) {
    return design.units_per_em > 0 && design.win_ascent >= 0 && design.win_descent >= 0 &&
           design.win_ascent + design.win_descent > 0;
}

// Font units to pixels at an em size, rounded up or to the nearest pixel. Non-negative
// lengths only.
LONG scaled_up(std::int64_t units, int em, int units_per_em) {
    // Adding the divisor less one rounds up: 900 units at em 13 with 1000 per em is 11.7, giving
    // 12.
    return LONG((units * em + units_per_em - 1) / units_per_em);
}
LONG scaled_nearest(std::int64_t units, int em, int units_per_em) {
    // Adds half a divisor before dividing, with both sides doubled to keep that half whole.
    return LONG((2 * units * em + units_per_em) / (2 * units_per_em));
}

} // namespace

std::optional<int> em_for_height(LONG height, const DesignMetrics& design) {
    if (!usable(design))
        return std::nullopt;
    std::int64_t request = height == 0 ? default_cell_height : height;
    std::int64_t em = 0;
    if (request < 0) {
        // Negated in 64 bits, so a height of -2147483648 does not overflow; the limit below
        // rejects it before the narrowing to int.
        em = -request;
    } else {
        std::int64_t cell_units = design.win_ascent + design.win_descent;
        // With 1000 units per em and a cell of 900 + 300, height 16 gives (32000 + 1200) / 2400 =
        // em 13. A tiny height can round to 0, hence the minimum of 1.
        em = (2 * request * design.units_per_em + cell_units) / (2 * cell_units);
        em = std::max<std::int64_t>(em, 1);
    }
    if (em > max_em_pixels)
        return std::nullopt;
    return int(em);
}

TEXTMETRIC text_metrics(const DesignMetrics& design, int em, bool italic) {
    assert(usable(design) && em > 0 && em <= max_em_pixels);
    int upem = design.units_per_em;
    TEXTMETRIC metrics{};
    metrics.tmAscent = scaled_up(design.win_ascent, em, upem);
    metrics.tmDescent = scaled_up(design.win_descent, em, upem);
    // Summed from the rounded parts, so it can exceed the height asked for: in that font height 17
    // gives em 14, then 13 + 5 = 18.
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = metrics.tmHeight - em;

    // The line gap the OS/2 cell leaves out: what the typographic line (hhea) spaces
    // lines by beyond the OS/2 ascent and descent.
    std::int64_t hhea_line = std::int64_t(design.hhea_ascent) + design.hhea_descent;
    std::int64_t win_cell = std::int64_t(design.win_ascent) + design.win_descent;
    // A gap of 250 with a cell of 1200 and an hhea line of 1000 leaves 50 units. A negative result
    // means the cell already covers the gap, and scaled_nearest takes no negative lengths.
    std::int64_t external = design.line_gap - (win_cell - hhea_line);
    metrics.tmExternalLeading = external > 0 ? scaled_nearest(external, em, upem) : 0;

    metrics.tmAveCharWidth = scaled_nearest(std::max(design.average_width, 0), em, upem);
    metrics.tmMaxCharWidth = scaled_up(std::max(design.max_advance, 0), em, upem);
    metrics.tmWeight = design.weight;
    metrics.tmItalic = italic ? 1 : 0;
    return metrics;
}

} // namespace gdi

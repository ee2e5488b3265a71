#pragma once

// How a font's design units become the pixel metrics text calls report. The rules are the
// platform's for TrueType fonts: the cell is the font's OS/2 table ascent and descent (its
// usWinAscent and usWinDescent) scaled to the em size, each part rounded up to whole pixels.

#include "platform/gdi/gdi.h"

#include <optional>

namespace gdi {

// What a font file says about its size, in font units.
struct DesignMetrics {
    int units_per_em = 0;
    int win_ascent = 0;
    int win_descent = 0; // positive below the baseline
    int hhea_ascent = 0;
    int hhea_descent = 0; // positive below the baseline
    int line_gap = 0;
    int average_width = 0;
    int max_advance = 0;
    int weight = FW_NORMAL;
};

// The largest em size a face is opened at; a glyph's coverage is about em by em bytes.
constexpr int max_em_pixels = 1024;

// The cell height used when a request leaves the height to the font engine (lfHeight 0).
constexpr LONG default_cell_height = 16;

// The em size in whole pixels for a LOGFONT height: a negative height is the em size itself,
// a positive one the cell height (ascent plus descent), which is scaled by
// units_per_em / (win_ascent + win_descent) and rounded to the nearest pixel. nullopt when the
// size is out of range or the design metrics are unusable.
[[nodiscard]] std::optional<int> em_for_height(LONG height, const DesignMetrics&);

// The metrics of the font at an em size the design metrics accept.
[[nodiscard]] TEXTMETRIC text_metrics(const DesignMetrics&, int em, bool italic);

} // namespace gdi

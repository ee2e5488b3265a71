// The program's stored layout was measured against the platform's text metrics, so a cell one
// pixel off moves every line below it. These cases work the scaling rules out by hand from the
// design figures of Liberation Sans 2 (the OS/2 and hhea tables, identical in all four styles).

#include "platform/gdi/font/metrics.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

gdi::DesignMetrics liberation_sans() {
    gdi::DesignMetrics design;
    design.units_per_em = 2048;
    design.win_ascent = 1854;
    design.win_descent = 434;
    design.hhea_ascent = 1854;
    design.hhea_descent = 434;
    design.line_gap = 67;
    design.average_width = 1187;
    design.max_advance = 4096;
    return design;
}

TEST(FontMetrics, HeightsScaleToCeiledAscentAndDescent) {
    struct Case {
        const char* name;
        LONG height;
        int em;
        LONG ascent;
        LONG descent;
        LONG cell;
    };
    const Case cases[] = {
        // 1854 * 19 / 2048 = 17.2 and 434 * 19 / 2048 = 4.03, both rounded up.
        {"em of 19", -19, 19, 18, 5, 23},
        {"em of 24", -24, 24, 22, 6, 28},
        // 23 * 2048 / 2288 = 20.59: the nearest em is 21, whose ceiled ascent and descent add up to
        // more than 23.
        {"cell of 23", 23, 21, 20, 5, 25},
        {"cell of 28", 28, 25, 23, 6, 29},
        // A default cell of 16: 16 * 2048 / 2288 = 14.3.
        {"default height", 0, 14, 13, 3, 16},
        {"smallest cell", 1, 1, 1, 1, 2},
        // 1024 px scales ascent and descent exactly (927 and 217): nothing to round up.
        {"largest em", -1024, 1024, 927, 217, 1144},
    };
    for (const auto& c : cases) {
        auto em = gdi::em_for_height(c.height, liberation_sans());
        ASSERT_TRUE(em) << c.name;
        EXPECT_EQ(*em, c.em) << c.name;
        TEXTMETRIC metrics = gdi::text_metrics(liberation_sans(), *em, false);
        EXPECT_EQ(metrics.tmAscent, c.ascent) << c.name;
        EXPECT_EQ(metrics.tmDescent, c.descent) << c.name;
        EXPECT_EQ(metrics.tmHeight, c.cell) << c.name;
        EXPECT_EQ(metrics.tmInternalLeading, c.cell - c.em) << c.name;
    }
}

TEST(FontMetrics, LeadingAndWidthsAtNineteenPixels) {
    TEXTMETRIC metrics = gdi::text_metrics(liberation_sans(), 19, true);
    EXPECT_EQ(metrics.tmExternalLeading, 1); // 67 * 19 / 2048 = 0.62
    EXPECT_EQ(metrics.tmAveCharWidth, 11);   // 1187 * 19 / 2048 = 11.01
    EXPECT_EQ(metrics.tmMaxCharWidth, 38);
    EXPECT_EQ(metrics.tmItalic, 1);
}

TEST(FontMetrics, RejectsSizesNoFaceIsOpenedAt) {
    for (LONG height : {-1025, INT_MIN, INT_MAX, 2000})
        EXPECT_FALSE(gdi::em_for_height(height, liberation_sans())) << height;

    gdi::DesignMetrics no_units = liberation_sans();
    no_units.units_per_em = 0;
    EXPECT_FALSE(gdi::em_for_height(-12, no_units));
    gdi::DesignMetrics no_cell = liberation_sans();
    no_cell.win_ascent = no_cell.win_descent = 0;
    EXPECT_FALSE(gdi::em_for_height(12, no_cell));
}

} // namespace

// The rules the shell applies to numbers and names it is given: the title a program takes
// from its file, and the rounding of density scaling, where an edge one pixel off moves a
// control visibly.

#include "platform/vcl/controls/MulDiv.h"
#include "platform/vcl/controls/TApplication.h"
#include "platform/vcl/controls/TGraphicControl.h"
#include "platform/vcl/controls/TWinControl.h"

#include <array>
#include <gtest/gtest.h>

namespace vcl::test {
namespace {

TEST(ApplicationTitle, ComesFromTheProgramFileName) {
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"/usr/bin/Transparent-Bitmap.x86", "Transparent-bitmap"},
        {"transparent-bitmap", "transparent-bitmap"},
        {"./build/PROJECT1.TAR.GZ", "Project1"},
        {"/opt/v1.2/Demo", "Demo"}, // a full stop in a folder cuts nothing
        {"/home/me/.hidden", ""},
        {"Été.exe", "Été"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(title_from_program_path(c.path), c.title) << c.path;
}

TEST(DensityScaling, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    const Case cases[] = {
        {8, 28, 23, 10},     // 9.74
        {200, 28, 23, 243},  // 243.48
        {-19, 120, 96, -24}, // -23.75: a font's character height at 120 dpi
        {-19, 144, 96, -29}, // -28.5
        {5, 1, 2, 3},        {-5, 1, 2, -3}, {5, -1, 2, -3}, {7, 3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

// The edges are scaled, not the sizes: 8 + 192 = 200 becomes 243, so the width is 233, where
// scaling 192 itself would give 234.
TEST(DensityScaling, ChangeScaleScalesTheFourEdges) {
    struct Case {
        TRect before;
        int M, D;
        TRect after;
    };
    const Case cases[] = {
        {Bounds(8, 184, 192, 192), 28, 23, Bounds(10, 224, 233, 234)},
        {Bounds(8, 8, 593, 169), 28, 23, Bounds(10, 10, 722, 205)},
        {Bounds(304, 256, 11, 23), 23, 23, Bounds(304, 256, 11, 23)},
        {Bounds(10, 10, 100, 50), 1, 2, Bounds(5, 5, 50, 25)},
    };
    for (const Case& c : cases) {
        TGraphicControl control(nullptr);
        control.SetBounds(c.before.left, c.before.top, c.before.right - c.before.left,
                          c.before.bottom - c.before.top);
        control.ChangeScale(c.M, c.D);
        const TRect r = control.BoundsRect();
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{c.after.left, c.after.top, c.after.right, c.after.bottom}))
            << c.before.left << "," << c.before.top << " by " << c.M << "/" << c.D;
    }
}

TEST(DensityScaling, AWindowedControlScalesTheControlsOnIt) {
    TWinControl outer(nullptr);
    outer.SetBounds(8, 8, 593, 169);
    auto* inner = new TGraphicControl(&outer);
    inner->set_Parent(&outer);
    inner->SetBounds(8, 24, 583, 35);
    outer.ChangeScale(28, 23);
    EXPECT_EQ(inner->Left(), 10);
    EXPECT_EQ(inner->Top(), 29);
    EXPECT_EQ(inner->Width(), 709);
    EXPECT_EQ(inner->Height(), 43);
}

} // namespace
} // namespace vcl::test

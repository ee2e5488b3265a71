// The focus frame inverts exactly its dots: pixels of the one-pixel frame whose distance from
// the top-left corner, across plus down, is even; inside the clip and the bitmap only, through
// the origin, on both formats, and a second call takes it away.

#include "gdi_test.h"

namespace gdi::test {
namespace {

using enum PixelFormat;

// Draws focus frames over a plain background and compares every pixel of the bitmap with a
// prediction made by is_dot. Each FrameCase runs on both formats: the origin and clip are set, the
// frame is drawn and checked, then drawn again to restore the background. A last test covers the
// calls that must fail.
class FocusRectTest : public GdiTest {};

struct FrameCase {
    const char* name;
    RECT frame; // logical
    POINT origin{0, 0};
    // The default clip is wider than the test's bitmap on every side, so cases that omit it are
    // limited by the bitmap alone.
    RECT clip{-100, -100, 100, 100}; // logical
};

// Right and bottom are exclusive, so an empty rectangle has no dots. Parity counts from the
// frame's own corner: in a two by two frame at (5, 5), the dots are (5, 5) and (6, 6).
bool is_dot(const RECT& frame, int x, int y) {
    const bool on_frame =
        x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom &&
        (x == frame.left || x == frame.right - 1 || y == frame.top || y == frame.bottom - 1);
    return on_frame && (x - frame.left + y - frame.top) % 2 == 0;
}

TEST_F(FocusRectTest, InvertsEveryOtherPixelOfTheFrameInsideTheClip) {
    // With odd clip edges, the top row's dots fall at x = 1, 3, 5 and so on, while the clip starts
    // at 2, a gap. The pattern must not restart at the clip's edge.
    const FrameCase cases[] = {
        {"a frame", {2, 1, 11, 7}},
        {"an even width and height", {1, 1, 9, 5}},
        {"one pixel", {3, 3, 4, 4}},
        {"one row", {1, 2, 10, 3}},
        {"one column", {4, 0, 5, 8}},
        {"two by two", {5, 5, 7, 7}},
        {"empty", {5, 5, 5, 9}},
        {"through an origin", {-2, -1, 7, 5}, {3, 2}},
        {"clipped on every side", {0, 0, 12, 9}, {0, 0}, {1, 2, 9, 7}},
        {"past the bitmap", {-3, -3, 20, 20}},
        {"odd clip edges", {1, 1, 12, 9}, {0, 0}, {2, 0, 11, 8}},
    };
    for (const PixelFormat format : {Rgb32, Mono1}) {
        for (const FrameCase& c : cases) {
            const Surface surface(13, 10, format);
            const std::uint32_t background = format == Rgb32 ? 0x123456 : 1;
            // Inverting flips all 24 colour bits: 0xFFFFFF - 0x123456 = 0xEDCBA9.
            const std::uint32_t inverted = format == Rgb32 ? 0xEDCBA9 : 0;
            surface.fill(background);
            SetViewportOrgEx(surface.dc(), c.origin.x, c.origin.y, nullptr);
            // Runs after the origin is set because the clip is given in logical coordinates, which
            // that origin shifts.
            IntersectClipRect(surface.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            ASSERT_TRUE(DrawFocusRect(surface.dc(), &c.frame)) << c.name;
            for (int y = 0; y < surface.height(); ++y) {
                for (int x = 0; x < surface.width(); ++x) {
                    // Undoes the origin: with origin x = 3, device column 1 is logical -2, the
                    // left edge of that case's frame.
                    const int lx = x - c.origin.x;
                    const int ly = y - c.origin.y;
                    const bool clipped = lx < c.clip.left || lx >= c.clip.right ||
                                         ly < c.clip.top || ly >= c.clip.bottom;
                    const bool dot = !clipped && is_dot(c.frame, lx, ly);
                    ASSERT_EQ(surface.at(x, y), dot ? inverted : background)
                        << c.name << ", format " << int(format) << ", pixel (" << x << ", " << y
                        << ")";
                }
            }
            DrawFocusRect(surface.dc(), &c.frame);
            for (int y = 0; y < surface.height(); ++y)
                for (int x = 0; x < surface.width(); ++x)
                    ASSERT_EQ(surface.at(x, y), background) << c.name << ", drawn twice";
        }
    }
}

TEST_F(FocusRectTest, FailsWithoutALiveContextOrARectangle) {
    const RECT frame{0, 0, 4, 4};
    EXPECT_FALSE(DrawFocusRect(nullptr, &frame));
    const Surface surface(4, 4, Rgb32);
    EXPECT_FALSE(DrawFocusRect(surface.dc(), nullptr));
}

} // namespace
} // namespace gdi::test

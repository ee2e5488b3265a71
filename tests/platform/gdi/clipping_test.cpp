// A transfer touches exactly the destination pixels inside its rectangle, the destination's
// clip and bitmap, whose source pixels lie inside the source bitmap; nothing else changes.

#include "gdi_test.h"

#include <optional>
#include <sstream>

namespace gdi::test {
namespace {

using enum PixelFormat;

class ClippingTest : public GdiTest {};

// Where a transfer goes: origins and clip of the contexts, then the call's coordinates.
struct Placement {
    POINT dst_origin{0, 0};
    std::optional<RECT> dst_clip = std::nullopt; // logical, set after the origin
    POINT src_origin{0, 0};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int src_x = 0;
    int src_y = 0;
};

std::string describe(const Placement& s, DWORD rop) {
    std::ostringstream text;
    text << "(" << s.x << ", " << s.y << ") " << s.width << "x" << s.height << " from (" << s.src_x
         << ", " << s.src_y << "), origins (" << s.dst_origin.x << ", " << s.dst_origin.y
         << ") and (" << s.src_origin.x << ", " << s.src_origin.y << ")";
    if (s.dst_clip)
        text << ", clip (" << s.dst_clip->left << ", " << s.dst_clip->top << ", "
             << s.dst_clip->right << ", " << s.dst_clip->bottom << ")";
    text << ", code 0x" << std::hex << (rop >> 16);
    return text.str();
}

// Whether some brush and destination bits give different results for the two source bits.
// Codes that read no source, like PATCOPY, ignore the source and its bounds.
bool reads_source(DWORD rop) {
    for (std::uint32_t p = 0; p < 2; ++p)
        for (std::uint32_t d = 0; d < 2; ++d)
            if (reference_rop(rop, p, 0, d, 1) != reference_rop(rop, p, 1, d, 1))
                return true;
    return false;
}

// Runs a transfer of `rop` and checks every destination pixel against the reference model.
void check_transfer(const Surface& dst, const Surface& src, const Placement& s, DWORD rop,
                    COLORREF brush, const std::string& name) {
    const bool one_bitmap = dst.bitmap() == src.bitmap();
    SetViewportOrgEx(src.dc(), s.src_origin.x, s.src_origin.y, nullptr);
    SetViewportOrgEx(dst.dc(), s.dst_origin.x, s.dst_origin.y, nullptr);
    if (s.dst_clip)
        IntersectClipRect(dst.dc(), s.dst_clip->left, s.dst_clip->top, s.dst_clip->right,
                          s.dst_clip->bottom);
    const POINT dst_origin = s.dst_origin; // read back after one_bitmap origins were set
    const POINT src_origin = one_bitmap ? s.dst_origin : s.src_origin;
    const std::vector<std::uint32_t> before = dst.snapshot();
    const std::vector<std::uint32_t> before_src = src.snapshot();
    const COLORREF src_bk = GetBkColor(src.dc());
    const COLORREF text = GetTextColor(dst.dc());
    const COLORREF bk = GetBkColor(dst.dc());
    {
        SelectedBrush selected(dst.dc(), brush);
        ASSERT_TRUE(BitBlt(dst.dc(), s.x, s.y, s.width, s.height, src.dc(), s.src_x, s.src_y, rop))
            << name;
    }
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) {
            const int lx = x - dst_origin.x; // logical
            const int ly = y - dst_origin.y;
            const int sx = lx - s.x + s.src_x + src_origin.x; // source device
            const int sy = ly - s.y + s.src_y + src_origin.y;
            const bool inside =
                lx >= s.x && lx < s.x + s.width && ly >= s.y && ly < s.y + s.height &&
                (!s.dst_clip || (lx >= s.dst_clip->left && lx < s.dst_clip->right &&
                                 ly >= s.dst_clip->top && ly < s.dst_clip->bottom)) &&
                (!reads_source(rop) ||
                 (sx >= 0 && sx < src.width() && sy >= 0 && sy < src.height()));
            std::uint32_t expected = before[std::size_t(y * dst.width() + x)];
            if (inside) {
                const std::uint32_t sp =
                    reads_source(rop)
                        ? reference_convert(before_src[std::size_t(sy * src.width() + sx)],
                                            src.format(), dst.format(), src_bk, text, bk)
                        : 0;
                expected = reference_rop(rop, reference_pattern(brush, dst.format()), sp, expected,
                                         bits_of(dst.format()));
            }
            ASSERT_EQ(dst.at(x, y), expected)
                << name << ": pixel " << x << ", " << y << (inside ? " inside" : " outside");
        }
    }
}

// Each edge case on its own, with SRCCOPY of a source whose pixels all differ.
TEST_F(ClippingTest, EveryEdgeOfEveryRectangle) {
    struct Case {
        const char* name;
        Placement setup;
    };
    const Case cases[] = {
        {"inside", {.x = 2, .y = 3, .width = 4, .height = 2, .src_x = 1, .src_y = 1}},
        {"negative destination",
         {.x = -2, .y = -1, .width = 5, .height = 3, .src_x = 0, .src_y = 0}},
        {"negative source", {.x = 1, .y = 1, .width = 6, .height = 4, .src_x = -3, .src_y = -2}},
        {"source smaller than the rectangle",
         {.x = 0, .y = 0, .width = 12, .height = 12, .src_x = 0, .src_y = 0}},
        {"source running out right and below",
         {.x = 1, .y = 1, .width = 8, .height = 8, .src_x = 3, .src_y = 2}},
        {"destination's right and bottom edges",
         {.x = 8, .y = 9, .width = 5, .height = 5, .src_x = 0, .src_y = 0}},
        {"destination clip",
         {.dst_clip = RECT{2, 1, 5, 4},
          .x = 0,
          .y = 0,
          .width = 7,
          .height = 7,
          .src_x = 0,
          .src_y = 0}},
        {"destination origin",
         {.dst_origin = {3, -1}, .x = 0, .y = 0, .width = 5, .height = 4, .src_x = 0, .src_y = 0}},
        {"clip with origin",
         {.dst_origin = {2, 2},
          .dst_clip = RECT{-1, -1, 3, 2},
          .x = -2,
          .y = -2,
          .width = 9,
          .height = 9,
          .src_x = 0,
          .src_y = 0}},
        {"source origin",
         {.src_origin = {2, 1}, .x = 0, .y = 0, .width = 6, .height = 6, .src_x = 0, .src_y = 0}},
        {"entirely outside", {.x = 20, .y = 0, .width = 4, .height = 4, .src_x = 0, .src_y = 0}},
        {"source entirely outside",
         {.x = 0, .y = 0, .width = 4, .height = 4, .src_x = -9, .src_y = 0}},
        {"empty", {.x = 2, .y = 2, .width = 0, .height = 3, .src_x = 0, .src_y = 0}},
    };
    std::mt19937 random(4);
    for (const PixelFormat format : {Rgb32, Mono1}) {
        for (const Case& c : cases) {
            Surface dst(10, 11, format);
            Surface src(6, 5, format);
            dst.randomize(random);
            src.randomize(random);
            check_transfer(dst, src, c.setup, SRCCOPY, RGB(0, 0, 0),
                           std::string(name_of(format)) + ", " + c.name);
        }
    }
}

// 1-bit rows at every bit offset of source and destination and every short width, so that
// each partial first and last byte and each shift is met.
TEST_F(ClippingTest, OneBitRowsAtEveryOffsetAndWidth) {
    std::mt19937 random(5);
    Surface dst(40, 1, Mono1);
    Surface src(40, 1, Mono1);
    for (const DWORD rop : {SRCCOPY, SRCINVERT}) {
        for (int dst_x = 0; dst_x < 17; ++dst_x) {
            for (int src_x = 0; src_x < 17; ++src_x) {
                for (int width = 1; width <= 20; ++width) {
                    dst.randomize(random);
                    src.randomize(random);
                    check_transfer(dst, src,
                                   {.x = dst_x,
                                    .y = 0,
                                    .width = width,
                                    .height = 1,
                                    .src_x = src_x,
                                    .src_y = 0},
                                   rop, RGB(0, 0, 0),
                                   "dst_x " + std::to_string(dst_x) + ", src_x " +
                                       std::to_string(src_x) + ", width " + std::to_string(width));
                    if (HasFatalFailure())
                        return;
                }
            }
        }
    }
}

// A property over random transfers: for every format pair, random sizes, origins, clips,
// rectangles and codes, the pixels equal the model's inside and are unchanged outside. One
// case in four transfers within one bitmap, with overlapping rectangles in every direction.
TEST_F(ClippingTest, RandomTransfersMatchTheModelAndTouchNothingElse) {
    std::mt19937 random(6);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 3000; ++round) {
        const PixelFormat dst_format = random() % 2 ? Rgb32 : Mono1;
        const bool one_bitmap = round % 4 == 0;
        const PixelFormat src_format = one_bitmap ? dst_format : random() % 2 ? Rgb32 : Mono1;
        Surface dst(between(1, 40), between(1, 9), dst_format);
        Surface other(between(1, 40), between(1, 9), src_format);
        const Surface& src = one_bitmap ? dst : other;
        dst.randomize(random);
        other.randomize(random);
        SetBkColor(src.dc(), pixel_of(src.at(between(0, src.width() - 1), 0)) & 0xFFFFFF);
        SetTextColor(dst.dc(), random() & 0xFFFFFF);
        if (!one_bitmap)
            SetBkColor(dst.dc(), random() & 0xFFFFFF);
        Placement setup{.x = between(-12, 40),
                        .y = between(-4, 9),
                        .width = between(0, 45),
                        .height = between(0, 10),
                        .src_x = between(-12, 40),
                        .src_y = between(-4, 9)};
        setup.dst_origin = {between(-8, 8), between(-3, 3)};
        setup.src_origin = one_bitmap ? setup.dst_origin : POINT{between(-8, 8), between(-3, 3)};
        if (random() % 2)
            setup.dst_clip =
                RECT{between(-10, 30), between(-3, 6), between(-10, 45), between(-3, 12)};
        const DWORD rop = DWORD(random() % 256) << 16;
        check_transfer(dst, src, setup, rop, random() & 0xFFFFFF,
                       "round " + std::to_string(round) + ": " + describe(setup, rop) +
                           (one_bitmap ? " within one bitmap" : ""));
        if (HasFatalFailure())
            return;
    }
}

// Whole rows of bitmaps of one width, which the engine may take as one long row when the rows
// follow each other without padding (32 pixels: in both formats; 17: only in colour), and
// every row but the first or last, which it may not.
TEST_F(ClippingTest, WholeRowsOfBitmapsOfOneWidth) {
    std::mt19937 random(10);
    for (const PixelFormat src_format : {Rgb32, Mono1}) {
        for (const PixelFormat dst_format : {Rgb32, Mono1}) {
            for (const int width : {32, 17}) {
                for (const Placement& placement :
                     {Placement{.x = 0, .y = 0, .width = width, .height = 5},
                      Placement{.x = 0, .y = 1, .width = width, .height = 3, .src_y = 2},
                      Placement{.x = 0, .y = 0, .width = width - 1, .height = 5}}) {
                    Surface dst(width, 5, dst_format);
                    Surface src(width, 5, src_format);
                    dst.randomize(random);
                    src.randomize(random);
                    SetBkColor(src.dc(), pixel_of(src.at(3, 3)));
                    for (const DWORD rop : {SRCCOPY, SRCAND, DSPDxax, DWORD(random() % 256) << 16})
                        check_transfer(dst, src, placement, rop, RGB(0x33, 0x99, 0xCC),
                                       std::string(name_of(src_format)) + " to " +
                                           name_of(dst_format) + ", width " +
                                           std::to_string(width));
                }
            }
        }
    }
}

// Scrolling within one bitmap: the result is as if the source had been read whole before
// anything was written, for overlaps in each of the eight directions, and chunked rows.
TEST_F(ClippingTest, TransfersWithinOneBitmapReadTheSourceFirst) {
    std::mt19937 random(7);
    for (const PixelFormat format : {Rgb32, Mono1}) {
        for (const int width : {13, 1100}) { // 1100: more than one chunk of a buffered row
            for (int dy = -2; dy <= 2; dy += 2) {
                for (int dx = -3; dx <= 3; dx += 3) {
                    for (const DWORD rop : {SRCCOPY, SRCINVERT, DWORD(0x00B80000)}) {
                        Surface surface(width + 8, 9, format);
                        surface.randomize(random);
                        check_transfer(surface, surface,
                                       {.x = 4,
                                        .y = 2,
                                        .width = width,
                                        .height = 5,
                                        .src_x = 4 + dx,
                                        .src_y = 2 + dy},
                                       rop, RGB(0x5A, 0xA5, 0x0F),
                                       std::string(name_of(format)) + " width " +
                                           std::to_string(width) + " by " + std::to_string(dx) +
                                           ", " + std::to_string(dy));
                        if (HasFatalFailure())
                            return;
                    }
                }
            }
        }
    }
}

TEST_F(ClippingTest, NegativeExtentsFailAndChangeNothing) {
    Surface dst(4, 4, Rgb32);
    Surface src(4, 4, Rgb32);
    src.fill(0xFFFFFF);
    EXPECT_FALSE(BitBlt(dst.dc(), 3, 3, -2, 2, src.dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dst.dc(), 3, 3, 2, -2, src.dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(dst.dc(), 3, 3, -2, 2, WHITENESS));
    EXPECT_EQ(dst.snapshot(), std::vector<std::uint32_t>(16, 0));
}

} // namespace
} // namespace gdi::test

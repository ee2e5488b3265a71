// What a press does on each part of the frame, for a window that can be resized, one that is
// maximised, and a dialog: the points sit at the parts' edges, where an off-by-one shows.

#include "platform/ui/wayland/frame_layout.h"
#include "xdg-shell-client-protocol.h"

#include <gtest/gtest.h>
#include <utility>

namespace ui::wayland {
namespace {

constexpr gdi::Size content{618, 589};
constexpr FrameShape sizeable{content, true, false};
constexpr FrameShape maximised{content, true, true};
constexpr FrameShape dialog{content, false, false};

struct PartCase {
    const char* name;
    FrameShape shape;
    gdi::Point at; // relative to the content's top-left corner
    FramePart part;
};

// The title bar spans y from -23 to -1, the outline one unit round it and the content, the
// margin 8 more; the buttons are 36 wide from the right end.
const PartCase part_cases[] = {
    {"ContentCorner", sizeable, {0, 0}, FramePart::None},
    {"ContentLastPixel", sizeable, {617, 588}, FramePart::None},
    {"CaptionLeft", sizeable, {0, -23}, FramePart::Caption},
    {"CaptionBeforeMinimise", sizeable, {617 - 108, -1}, FramePart::Caption},
    {"Minimise", sizeable, {618 - 108, -12}, FramePart::Minimise},
    {"Maximise", sizeable, {618 - 72, -12}, FramePart::Maximise},
    {"CloseFirstColumn", sizeable, {618 - 36, -12}, FramePart::Close},
    {"CloseLastColumn", sizeable, {617, -23}, FramePart::Close},
    {"TopOutline", sizeable, {300, -24}, FramePart::Top},
    {"TopMargin", sizeable, {300, -32}, FramePart::Top},
    {"AboveTheMargin", sizeable, {300, -33}, FramePart::None},
    {"LeftOutline", sizeable, {-1, 300}, FramePart::Left},
    {"RightMargin", sizeable, {618 + 8, 300}, FramePart::Right},
    {"RightOfTheMargin", sizeable, {618 + 9, 300}, FramePart::None},
    {"BottomMargin", sizeable, {300, 589 + 4}, FramePart::Bottom},
    {"BottomRightCorner", sizeable, {618 + 2, 589 + 2}, FramePart::BottomRight},
    {"BottomRightAlongTheBottom", sizeable, {618 - 10, 589 + 2}, FramePart::BottomRight},
    {"BottomAwayFromTheCorner", sizeable, {618 - 30, 589 + 2}, FramePart::Bottom},
    {"TopLeftCorner", sizeable, {-5, -30}, FramePart::TopLeft},
    {"TopRightAlongTheSide", sizeable, {620, -10}, FramePart::TopRight},
    {"MaximisedOutlineMoves", maximised, {-1, 300}, FramePart::Caption},
    {"MaximisedHasNoMargin", maximised, {-5, 300}, FramePart::None},
    {"MaximisedButtons", maximised, {618 - 72, -12}, FramePart::Maximise},
    {"DialogClose", dialog, {617, -12}, FramePart::Close},
    {"DialogHasNoMaximise", dialog, {618 - 72, -12}, FramePart::Caption},
    {"DialogHasNoMinimise", dialog, {618 - 108, -12}, FramePart::Caption},
    {"DialogOutlineMoves", dialog, {618, 300}, FramePart::Caption},
    {"DialogHasNoMargin", dialog, {618 + 4, 300}, FramePart::None},
};

class FramePartAt : public testing::TestWithParam<PartCase> {};

TEST_P(FramePartAt, IsThePartThere) {
    const PartCase& c = GetParam();
    EXPECT_EQ(int(frame_part_at(c.shape, c.at)), int(c.part));
}

INSTANTIATE_TEST_SUITE_P(Points, FramePartAt, testing::ValuesIn(part_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shell's resize edges are the parts' flags four bits down, which the window passes on as
// they are.
TEST(FrameParts, EdgesAreTheShellsResizeEdges) {
    const std::pair<FramePart, xdg_toplevel_resize_edge> edges[] = {
        {FramePart::Top, XDG_TOPLEVEL_RESIZE_EDGE_TOP},
        {FramePart::Bottom, XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM},
        {FramePart::Left, XDG_TOPLEVEL_RESIZE_EDGE_LEFT},
        {FramePart::TopLeft, XDG_TOPLEVEL_RESIZE_EDGE_TOP_LEFT},
        {FramePart::BottomLeft, XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_LEFT},
        {FramePart::Right, XDG_TOPLEVEL_RESIZE_EDGE_RIGHT},
        {FramePart::TopRight, XDG_TOPLEVEL_RESIZE_EDGE_TOP_RIGHT},
        {FramePart::BottomRight, XDG_TOPLEVEL_RESIZE_EDGE_BOTTOM_RIGHT},
    };
    for (const auto& [part, edge] : edges) {
        EXPECT_TRUE(is_edge(part));
        EXPECT_EQ(std::uint32_t(part) >> 4, std::uint32_t(edge));
    }
    EXPECT_FALSE(is_edge(FramePart::Close));
}

// The window's size with its frame is what the shell is told, and the designed outer size.
TEST(FrameRects, AddTheTitleBarAndTheOutline) {
    EXPECT_EQ(window_rect(sizeable), (gdi::Rect{-1, -24, 620, 614}));
    EXPECT_EQ(input_rect(sizeable), (gdi::Rect{-9, -32, 636, 630}));
    EXPECT_EQ(input_rect(dialog), window_rect(dialog));
}

} // namespace
} // namespace ui::wayland

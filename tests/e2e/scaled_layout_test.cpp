// At 120 dpi (the desktop's Xft.dpi) the window's font is 24 pixels and its "0" 28 high, so
// every control's edges are scaled by 28/23 while the window keeps its outer size; the
// pictures themselves are never scaled.

#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr Rect scaled_a{10, 224, 233, 234};
constexpr Rect scaled_group{10, 10, 722, 205};
constexpr int scaled_bar = 21; // 17 pixels at 96 dpi, times 120 / 96, rounded

TEST(ScaledLayout, At120DpiControlsGrowAndTheWindowScrolls) {
    ProgramSession session(SessionOptions::framed(120));
    EXPECT_TRUE(session.wait_for_outer_rect(layout::outer_window))
        << "the window keeps its outer size at any density";

    const auto& a = StoredPictures::get().a;
    EXPECT_TRUE(eventually(session, [&](const Image& shown) {
        const Rgb window = window_colour(shown);
        const Rect view{0, 0, shown.width() - scaled_bar, shown.height() - scaled_bar};
        // The picture at the pane's top-left, the rest of the larger pane empty.
        if (auto picture = shows_picture(shown, {scaled_a.x, scaled_a.y}, a, "A"); !picture)
            return picture;
        const Rect picture_area{scaled_a.x, scaled_a.y, a.width(), a.height()};
        if (auto rest = is_filled(shown, scaled_a, window, "the rest of pane A", picture_area);
            !rest)
            return rest;
        if (auto ring = is_surrounded_by(shown, scaled_a, window, "pane A"); !ring)
            return ring;
        if (auto group = shows_group_frame(shown, scaled_group, window, view); !group)
            return group;
        return shows_scroll_bars(shown, scaled_bar);
    }));
}

} // namespace
} // namespace e2e

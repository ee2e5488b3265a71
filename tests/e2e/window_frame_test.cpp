// The window under openbox: its outer rectangle, frame included, where the program asked for
// it, and its client area at the size that frame leaves from the moment it is mapped; a client
// area too small for the controls gets scroll bars that scroll; a maximised
// window moves none of its controls. Each case changes the window, so each has its own run.

#include "client_view.h"
#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"
#include "support.h"
#include "window_sizes.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using enum PaneHolds;

ScreenCheck first_screen() {
    static const ExpectedPanes expected(StoredPictures::get().a, StoredPictures::get().fond);
    const auto& stored = StoredPictures::get();
    return all_of({shows_source_pictures(stored.a, stored.fond),
                   shows_panes(expected, {Nothing, Nothing, Nothing, Nothing}),
                   [](const Image& client) {
                       return shows_group_frame(client, layout::selector_group,
                                                window_colour(client), client.rect());
                   }});
}

TEST(WindowFrame, OuterRectangleIsTheStoredOneAndTheClientAreaHoldsEverything) {
    ProgramSession session(SessionOptions::framed());
    EXPECT_TRUE(session.wait_for_outer_rect(layout::outer_window));
    const Rect client = session.client_rect();
    EXPECT_GE(client.width, layout::content_width);
    EXPECT_GE(client.height, layout::content_height);
    // Big enough for the controls: no scroll bar covers a pane.
    EXPECT_TRUE(eventually(session, first_screen()));
}

// Resized once on the screen, the window would show a first frame of the wrong size and then
// another.
TEST(WindowFrame, IsMappedAtTheClientSizeOfItsFrameAndKeepsIt) {
    SessionOptions options = SessionOptions::framed();
    options.display = WithDisplay::OnlyServer;
    ProgramSession session(options);
    WindowSizeWatch watch(session.server().display_name());
    const std::optional<WindowId> window =
        watch.wait_for_mapped(ProgramSession::program_title, default_timeout);
    ASSERT_TRUE(window.has_value()) << "the window was not mapped\n" << session.diagnostics();
    ASSERT_TRUE(wait_until([&] { return session.display().frame_extents(*window).has_value(); }));
    ASSERT_TRUE(eventually(XWindowView(session.display(), *window), first_screen()));

    const FrameExtents frame = *session.display().frame_extents(*window);
    const WindowSize client{layout::outer_window.width - frame.left - frame.right,
                            layout::outer_window.height - frame.top - frame.bottom};
    const WindowSizes sizes = *watch.sizes(*window);
    EXPECT_EQ(sizes.when_mapped, client);
    EXPECT_TRUE(sizes.after_mapping.empty())
        << "resized on the screen, first to " << to_string(sizes.after_mapping.front());
}

TEST(WindowFrame, SmallClientAreaScrollsWithItsScrollBars) {
    ProgramSession session(SessionOptions::framed());
    const auto& a = StoredPictures::get().a;
    ASSERT_TRUE(session.wait_for_outer_rect(layout::outer_window));
    ASSERT_TRUE(eventually(session, first_screen()));

    constexpr int width = 500;
    constexpr int height = 400;
    session.display().resize(session.window(), width, height);
    ASSERT_TRUE(wait_until([&] {
        const Rect client = session.client_rect();
        return client.width == width && client.height == height;
    })) << "the client area is "
        << to_string(session.client_rect());
    ASSERT_TRUE(eventually(session, [&](const Image& client) {
        if (auto bars = shows_scroll_bars(client); !bars)
            return bars;
        return shows_picture(client, {layout::picture_a.x, layout::picture_a.y}, a, "A");
    }));

    // Whatever the program's line step, one click on an arrow moves the content by it.
    constexpr int t = scroll_bar_thickness;
    const Rect view{0, 0, width - t, height - t};
    const struct {
        const char* name;
        Point arrow;
        int dx, dy; // the direction the content must move
    } arrows[] = {
        {"right arrow", {width - t - t / 2, height - t / 2}, -1, 0},
        {"down arrow", {width - t / 2, height - t - t / 2}, 0, -1},
    };
    Point a_at{layout::picture_a.x, layout::picture_a.y};
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.name);
        session.click(arrow.arrow);
        std::optional<Point> found;
        EXPECT_TRUE(eventually(session, [&](const Image& client) {
            // Search along the expected direction only, from one pixel on to 200.
            const Rect origins = arrow.dx != 0 ? Rect{a_at.x - 200, a_at.y, 200, 1}
                                               : Rect{a_at.x, a_at.y - 200, 1, 200};
            found = find_picture(client, a, view, origins);
            if (!found)
                return testing::AssertionFailure()
                       << "A has not moved " << (arrow.dx ? "left" : "up") << " from "
                       << to_string(a_at);
            return shows_scroll_bars(client);
        }));
        if (found)
            a_at = *found;
    }
}

TEST(WindowFrame, MaximisedWindowMovesNoControl) {
    ProgramSession session(SessionOptions::framed());
    ASSERT_TRUE(session.wait_for_outer_rect(layout::outer_window));
    ASSERT_TRUE(eventually(session, first_screen()));
    const auto& display = session.display();
    display.send_root_message(session.window(), "_NET_WM_STATE", 1,
                              long(display.atom("_NET_WM_STATE_MAXIMIZED_VERT")),
                              long(display.atom("_NET_WM_STATE_MAXIMIZED_HORZ")), 1);
    ASSERT_TRUE(wait_until([&] {
        const Rect client = session.client_rect();
        return client.width > layout::outer_window.width &&
               client.height > layout::outer_window.height;
    })) << "the window was not maximised: "
        << to_string(session.client_rect());
    EXPECT_TRUE(eventually(session, first_screen()));
}

} // namespace
} // namespace e2e

// The window paints again what its panes hold whenever the server asks: after another window
// covered it, and after it was minimised and restored. Pane 1 is drawn from the mask that step
// 1 made, so it must show the mask again, never the copy of A that its picture also holds.

#include "cover_window.h"
#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"
#include "support.h"

#include <gtest/gtest.h>
#include <memory>

namespace e2e {
namespace {

using enum PaneHolds;

constexpr Rgb cover_colour{255, 0, 255};

class Redraw : public testing::Test {
protected:
    void SetUp() override {
        m_session = std::make_unique<ProgramSession>(SessionOptions::framed());
        const auto& stored = StoredPictures::get();
        ASSERT_TRUE(eventually(session(), shows_source_pictures(stored.a, stored.fond)));
        session().click(layout::item_band(0).centre());
        ASSERT_TRUE(eventually(session(), after_step_1()));
    }

    ScreenCheck after_step_1() const {
        const auto& stored = StoredPictures::get();
        return all_of({shows_source_pictures(stored.a, stored.fond),
                       shows_panes(m_expected, {Mask, Nothing, Nothing, Nothing})});
    }

    ProgramSession& session() { return *m_session; }

    std::unique_ptr<ProgramSession> m_session;
    ExpectedPanes m_expected{StoredPictures::get().a, StoredPictures::get().fond};
};

TEST_F(Redraw, CoveredAndUncovered) {
    {
        const Rect client = session().client_rect();
        CoverWindow cover(session().display(), client, cover_colour);
        // Asked of the window itself, the server answers for an obscured part with what it
        // keeps for the window, not with what the screen shows; so look at the screen.
        ASSERT_TRUE(wait_until([&] {
            const Image screen = session().display().capture_screen();
            return bool(is_filled(screen, client, cover_colour, "the covered client area"));
        })) << "the cover did not show";
    }
    EXPECT_TRUE(eventually(session(), after_step_1()));
}

TEST_F(Redraw, MinimisedAndRestored) {
    const auto& display = session().display();
    display.iconify(session().window());
    ASSERT_TRUE(wait_until([&] { return !display.is_viewable(session().window()); }))
        << "the window was not minimised";
    // Restored the way a task bar does it.
    display.send_root_message(session().window(), "_NET_ACTIVE_WINDOW", 2, 0);
    ASSERT_TRUE(wait_until([&] { return display.is_viewable(session().window()); }))
        << "the window was not restored";
    EXPECT_TRUE(eventually(session(), after_step_1()));
}

} // namespace
} // namespace e2e

// The window as it first shows, without a window manager: where it stands, its icon, the two
// stored pictures pixel for pixel, the four empty result panes with their digits, and the step
// selector. Nothing here changes the program's state, so all checks share one run.

#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_checks.h"
#include "screen_wait.h"

#include <gtest/gtest.h>
#include <memory>

namespace e2e {
namespace {

class FirstScreen : public testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            s_session = std::make_unique<ProgramSession>();
        } catch (const std::exception& error) {
            s_start_error = error.what();
        }
    }
    static void TearDownTestSuite() { s_session.reset(); }

    void SetUp() override { ASSERT_TRUE(s_session) << s_start_error; }

    ProgramSession& session() { return *s_session; }

    static inline std::unique_ptr<ProgramSession> s_session;
    static inline std::string s_start_error;
};

TEST_F(FirstScreen, ClientAreaStandsWhereTheFrameWouldPutIt) {
    EXPECT_EQ(session().client_rect(), layout::client_without_frame);
}

TEST_F(FirstScreen, IconIsOne32By32ImageThatShows) {
    const auto icons = session().display().icons(session().window());
    ASSERT_EQ(icons.size(), 1u) << "_NET_WM_ICON should hold exactly one image";
    EXPECT_EQ(icons[0].width, 32);
    EXPECT_EQ(icons[0].height, 32);
    int opaque = 0;
    for (const auto pixel : icons[0].argb)
        opaque += (pixel >> 24) != 0 ? 1 : 0;
    EXPECT_GT(opaque, 0) << "every pixel of the icon is transparent";
}

TEST_F(FirstScreen, SourcePicturesShowAsStored) {
    const auto& stored = StoredPictures::get();
    EXPECT_TRUE(eventually(session(), shows_source_pictures(stored.a, stored.fond)));
}

TEST_F(FirstScreen, ResultPanesShowOnlyTheirDigits) {
    const auto& stored = StoredPictures::get();
    const ExpectedPanes expected(stored.a, stored.fond);
    EXPECT_TRUE(
        eventually(session(), shows_panes(expected, {PaneHolds::Nothing, PaneHolds::Nothing,
                                                     PaneHolds::Nothing, PaneHolds::Nothing})));
}

TEST_F(FirstScreen, SelectorShowsItsFrameCaptionAndFourItems) {
    EXPECT_TRUE(eventually(session(), [](const Image& client) {
        const Rgb window = window_colour(client);
        if (auto frame = shows_group_frame(client, layout::selector_group, window, client.rect());
            !frame)
            return frame;
        for (int k = 0; k < layout::item_count; ++k) {
            if (auto item = shows_radio_item(client, layout::item_band(k), window); !item)
                return item << " (item " << k << ")";
        }
        return testing::AssertionSuccess();
    }));
}

} // namespace
} // namespace e2e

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
#include <vector>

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

// Desktops pick the icon's size they show (16 pixels in a title bar, 48 in a switcher, more
// on a dock) from what the window offers: one true-colour picture at each, the tile's rounded
// corners transparent and its middle opaque.
TEST_F(FirstScreen, IconOffersOnePictureAtEachSizeFrom16To256) {
    const auto icons = session().display().icons(session().window());
    std::vector<int> sizes;
    for (const auto& icon : icons) {
        sizes.push_back(icon.width);
        EXPECT_EQ(icon.height, icon.width) << "a picture of " << icon.width << " pixels";
        ASSERT_EQ(icon.argb.size(), std::size_t(icon.width) * std::size_t(icon.height));
        const auto at = [&](int x, int y) { return icon.argb[std::size_t(y * icon.width + x)]; };
        EXPECT_EQ(at(0, 0) >> 24, 0u) << "the corner of the " << icon.width << "-pixel picture";
        EXPECT_EQ(at(icon.width / 2, icon.height / 2) >> 24, 0xFFu)
            << "the middle of the " << icon.width << "-pixel picture";
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

// The class is what desktops match to the desktop file of the same name.
TEST_F(FirstScreen, WindowClassIsTheApplicationId) {
    const auto names = session().display().class_hint(session().window());
    ASSERT_TRUE(names.has_value()) << "the window has no WM_CLASS";
    EXPECT_EQ(names->second, TB_APPLICATION_ID);
    EXPECT_EQ(names->first, TB_APPLICATION_ID);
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

// A top-level window on the display: its outer and client rectangles follow the display's
// frame, and its title and icon reach the display as given.

#include "platform/gdi/owned_handles.h"
#include "ui_test.h"

namespace ui::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

using TopLevel = UiTest;

TEST_F(TopLevel, TheClientAreaIsWhatTheFrameLeavesOfTheOuterRectangle) {
    // The numbers of the program's main window, in the standard frame: a 4-pixel border and
    // a 19-pixel caption bar.
    TopLevelWindow window({202, 96, 620, 614}, "main");
    EXPECT_EQ(window.outer_rect(), (Rect{202, 96, 620, 614}));
    EXPECT_EQ(window.client_rect(), (Rect{206, 119, 612, 587}));
    EXPECT_EQ(window.framebuffer().size(), (Size{612, 587}));

    display().set_frame({1, 20, 1, 5}); // a window manager's
    TopLevelWindow framed({202, 96, 620, 614}, "framed");
    EXPECT_EQ(framed.client_rect(), (Rect{203, 116, 618, 589}));
}

TEST_F(TopLevel, SettingTheClientSizeKeepsTheOuterCornerAndTellsTheWindow) {
    ProbeTop window(m_log, "window", grey, Rect{202, 96, 620, 614});
    window.set_client_size({300, 200});
    EXPECT_EQ(window.client_rect(), (Rect{206, 119, 300, 200}));
    EXPECT_EQ(window.outer_rect(), (Rect{202, 96, 308, 227}));
    EXPECT_EQ(window.framebuffer().size(), (Size{300, 200}));
    EXPECT_THAT(take_log(), ElementsAre("window resize 300x200"));
    window.set_outer_rect({10, 20, 308, 227}); // moved only
    EXPECT_EQ(window.client_rect(), (Rect{14, 43, 300, 200}));
    EXPECT_TRUE(take_log().empty());
}

TEST_F(TopLevel, AChildIsToldOfANewSizeButNotOfAMove) {
    ProbeTop window(m_log, "window", grey, Rect{0, 0, 200, 200});
    ProbeWindow child(m_log, "child", red, window, Rect{0, 0, 10, 10});
    child.set_rect({5, 5, 10, 10});
    child.set_rect({5, 5, 30, 20});
    EXPECT_THAT(take_log(), ElementsAre("child resize 30x20"));
}

TEST_F(TopLevel, TheTitleAndTheIconReachTheDisplay) {
    TopLevelWindow window({0, 0, 100, 100}, "Afficher un Bitmap transparent");
    EXPECT_EQ(display().title(window.id()), "Afficher un Bitmap transparent");
    window.set_title("Opérations");
    EXPECT_EQ(display().title(window.id()), "Opérations");

    // A 2 by 1 icon: a red and a blue pixel, the blue one masked out.
    const std::uint32_t pixels[] = {0x00FF0000, 0x000000FF};
    const BYTE mask_rows[] = {0x40, 0x00}; // 1 bits are transparent; rows padded to 2 bytes
    const gdi::OwnedObject colour(CreateBitmap(2, 1, 1, 32, pixels));
    const gdi::OwnedObject mask(CreateBitmap(2, 1, 1, 1, mask_rows));
    ASSERT_TRUE(window.set_icon(colour.get(), mask.get()));
    ASSERT_EQ(display().icons(window.id()).size(), 1u);
    const IconImage* icon = &display().icons(window.id())[0];
    EXPECT_EQ(icon->size, (Size{2, 1}));
    EXPECT_THAT(icon->argb, ElementsAre(0xFFFF0000u, 0x000000FFu));

    EXPECT_FALSE(window.set_icon(mask.get())) << "a 1-bit picture is no icon";
    const gdi::OwnedObject wide(CreateBitmap(3, 1, 1, 1, nullptr));
    EXPECT_FALSE(window.set_icon(colour.get(), wide.get())) << "the mask must fit";
}

TEST_F(TopLevel, HidingAndShowingKeepTheFocusedChild) {
    ProbeTop window(m_log, "window", grey, Rect{0, 0, 200, 200});
    ProbeWindow child(m_log, "child", red, window, Rect{0, 0, 10, 10});
    window.show();
    system().process_pending();
    child.set_focus();
    window.hide();
    window.show();
    system().process_pending();
    EXPECT_TRUE(child.has_focus());
    EXPECT_THAT(take_log(), Contains("child focusin"));
}

} // namespace
} // namespace ui::test

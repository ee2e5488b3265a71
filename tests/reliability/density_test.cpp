// The four steps at the densities a desktop may set. The density adaptation scales every
// control, A's pane among them, but never a picture: A and Fond stay 192 by 192 wherever they
// are shown, so each step must cover the whole of A's picture whatever A's pane measures.
// After each step, every pixel of every result pane's picture is compared with what the rules
// of the demonstration give from the stored pictures.

#include "Unit1.h"
#include "platform/vcl/graphics/TBitmap.h"
#include "reference_pictures.h"
#include "support/headless_program.h"

#include <gtest/gtest.h>
#include <sstream>

namespace reliability {
namespace {

// Below 96 dots per inch A's pane is smaller than its picture, above it larger.
constexpr int densities[] = {72, 90, 96, 120, 144, 192};

// The step each item runs, from the panes as the steps before left them.
PictureRef result_of(int item, const std::array<PictureRef, 4>& panes) {
    const Sources& sources = stored_sources();
    switch (item) {
    case 0:
        return mask_of(*sources.a);
    case 1:
        return cut_hole(*sources.fond, panes[0].get(), test_support::black);
    case 2:
        return prepare_picture(*sources.a, panes[0].get(), test_support::black);
    default:
        return fill_hole(panes[1].get(), panes[2].get(), test_support::black);
    }
}

// The first pixel that differs and how many do, or nothing when the pane's picture is exactly
// the expected one.
std::string difference(panes::TImage& image, const Picture& expected) {
    vcl::TGraphic* graphic = image.Picture().Graphic();
    if (!graphic || graphic->Empty())
        return "the pane holds nothing";
    if (graphic->Width() != expected.width() || graphic->Height() != expected.height())
        return "the pane holds " + std::to_string(graphic->Width()) + " by " +
               std::to_string(graphic->Height());
    vcl::TCanvas& canvas = static_cast<vcl::TBitmap*>(graphic)->Canvas();
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const Rgb pixel = rgb_of(canvas.Pixels(x, y));
            if (pixel == expected.at(x, y))
                continue;
            if (differing++ == 0)
                first << " the first at (" << x << ", " << y << "): " << pixel << " instead of "
                      << expected.at(x, y);
        }
    }
    return differing == 0 ? std::string()
                          : std::to_string(differing) + " pixels differ," + first.str();
}

// A click a quarter into the item's band, at its mid-height: on the caption, and in view at
// every density (the band's middle is under the vertical scroll bar at 192 dpi).
void click_item(ui::HeadlessBackend& display, int item) {
    const vcl::TRadioGroup& group = *Form1->RadioGroup1;
    const vcl::TRect band = group.Buttons()[std::size_t(item)]->BoundsRect();
    display.click(app::test::main_window(),
                  {group.Left() + band.left + (band.right - band.left) / 4,
                   group.Top() + (band.top + band.bottom) / 2});
}

class StepsAtDensity : public testing::TestWithParam<int> {};

TEST_P(StepsAtDensity, EachStepCoversTheWholeOfAsPicture) {
    std::array<PictureRef, 4> expected;
    std::vector<app::test::Step> script;
    for (int item = 0; item <= 4; ++item) {
        script.push_back([&, item](ui::HeadlessBackend& display) {
            if (item > 0) {
                const int done = item - 1;
                panes::TImage* const images[] = {Form1->Image1, Form1->Image2, Form1->Image3,
                                                 Form1->Image4};
                expected[std::size_t(done)] = result_of(done, expected);
                EXPECT_EQ(difference(*images[done], *expected[std::size_t(done)]), "")
                    << "pane " << done + 1 << " after step " << done + 1;
            }
            if (item < 4)
                click_item(display, item);
            else
                display.request_close(app::test::main_window());
        });
    }
    const app::test::ProgramRun run =
        app::test::run_program(script, {.dpi = GetParam(), .resources = {}});
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Densities, StepsAtDensity, testing::ValuesIn(densities),
                         [](const testing::TestParamInfo<int>& info) {
                             return "At" + std::to_string(info.param) + "Dpi";
                         });

} // namespace
} // namespace reliability

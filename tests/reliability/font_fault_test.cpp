// No font to be had: no fonts installed, no file descriptors left, an address space used up.
// A message box that cannot make the font of its text would show an icon and a button with no
// word, and hold the program until answered: it must not open, and its message must go to
// standard error instead; a start that fails for want of a font must say so and end. Every
// font the graphics layer would make fails, from the start or from the moment a step fails.

#include "Unit1.h"
#include "platform/gdi/fault_injection.h"
#include "platform/gdi/live_objects.h"
#include "platform/vcl/graphics/exceptions.h"
#include "support/headless_program.h"

#include <gtest/gtest.h>
#include <string>

namespace reliability {
namespace {

constexpr int every_font = 1 << 30;

// A click on the first item, whose step fails at its first context while no font can be made:
// the platform's error box then has no font for its text.
void fail_step_one_without_fonts(ui::HeadlessBackend& display) {
    vcl::TRadioGroup& group = *Form1->RadioGroup1;
    group.OnClick = [handler = group.OnClick](vcl::TObject* sender) {
        gdi::fail_allocation(gdi::Resource::DeviceContext);
        gdi::fail_allocation(gdi::Resource::Font, 0, every_font);
        handler(sender);
    };
    const vcl::TRect band = group.Buttons()[0]->BoundsRect();
    display.click(app::test::main_window(), {group.Left() + (band.left + band.right) / 2,
                                             group.Top() + (band.top + band.bottom) / 2});
}

struct FontFault {
    const char* name;
    bool from_the_start;
    int exit_code;
    std::string error_output; // a part of what standard error must say
    std::size_t boxes;
};

const FontFault font_faults[] = {
    {"AStepsErrorBox", false, 0,
     std::string("Transparent-bitmap: ") + std::string(vcl::SNoCanvasHandle), 0},
    {"TheStart", true, 1, "no font", 0},
};

void PrintTo(const FontFault& row, std::ostream* out) {
    *out << row.name;
}

class FontFaults : public testing::TestWithParam<FontFault> {
protected:
    void TearDown() override { gdi::disarm_faults(); }
};

TEST_P(FontFaults, TheMessageGoesToStandardErrorAndNoBlankBoxOpens) {
    const FontFault& row = GetParam();
    const std::size_t objects = gdi::live_objects();
    std::vector<app::test::Step> script;
    if (!row.from_the_start) {
        script.push_back(fail_step_one_without_fonts);
        script.push_back([](ui::HeadlessBackend& display) {
            gdi::disarm_faults();
            display.request_close(app::test::main_window());
        });
    }
    testing::internal::CaptureStderr();
    if (row.from_the_start)
        gdi::fail_allocation(gdi::Resource::Font, 0, every_font);
    const app::test::ProgramRun run = app::test::run_program(script);
    gdi::disarm_faults();
    const std::string error_output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exit_code, row.exit_code);
    EXPECT_EQ(run.boxes.size(), row.boxes);
    EXPECT_NE(error_output.find(row.error_output), std::string::npos)
        << "standard error says: \"" << error_output << "\"";
    EXPECT_EQ(gdi::live_objects(), objects);
}

INSTANTIATE_TEST_SUITE_P(EveryFont, FontFaults, testing::ValuesIn(font_faults),
                         [](const testing::TestParamInfo<FontFault>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace reliability

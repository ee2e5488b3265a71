// The program started short of memory or handles: from each allocation of pixels and of
// contexts that the start makes, up to the window's first paint, in turn, one allocation
// fails (a passing shortage) or every one (a lasting one). Either the program starts with its
// window drawn, or it ends with exit code 1 and says why on standard error, in its box too if
// one can be shown (the box may be unable to show text, or be shown to nobody). A window that
// shows and cannot be drawn would stay black and say nothing: never that. And memory that runs
// out is said in the platform's words.

#include "Unit1.h"
#include "platform/gdi/fault_injection.h"
#include "platform/ui/top_level_window.h"
#include "platform/vcl/graphics/exceptions.h"
#include "support/headless_program.h"

#include <gtest/gtest.h>
#include <new>

namespace reliability {
namespace {

using app::test::run_program;
using gdi::Resource;

struct Outcome {
    app::test::ProgramRun run;
    std::string error; // standard error
    bool drawn = false;
};

struct Fault {
    Resource resource;
    int skip;  // allocations of the resource that succeed first
    int count; // then fail
};

// One start, with `fault` injected if given, closed as soon as the program first waits for
// input.
Outcome start(std::optional<Fault> fault) {
    Outcome outcome;
    if (fault)
        gdi::fail_allocation(fault->resource, fault->skip, fault->count);
    testing::internal::CaptureStderr();
    outcome.run = run_program({[&outcome](ui::HeadlessBackend& display) {
        ui::TopLevelWindow* window = Form1 ? Form1->top_level() : nullptr;
        outcome.drawn =
            window && !window->framebuffer().size().is_empty() && !display.presentations().empty();
        if (window)
            display.request_close(window->id());
    }});
    outcome.error = testing::internal::GetCapturedStderr();
    gdi::disarm_faults();
    return outcome;
}

struct Shortage {
    const char* name;
    int count; // allocations that fail
};

const Shortage shortages[] = {{"passing", 1}, {"lasting", 1'000'000}};

TEST(StartShortOfResources, EndsSayingSoOrShowsItsWindowDrawn) {
    for (const Resource resource : {Resource::BitmapPixels, Resource::DeviceContext}) {
        const std::size_t before = gdi::allocations_tried(resource);
        ASSERT_TRUE(start(std::nullopt).drawn);
        const int count = int(gdi::allocations_tried(resource) - before);
        ASSERT_GT(count, 0);
        for (const Shortage& shortage : shortages) {
            for (int skip = 0; skip < count; ++skip) {
                SCOPED_TRACE(std::string(shortage.name) +
                             (resource == Resource::BitmapPixels ? " pixels " : " contexts ") +
                             "from allocation " + std::to_string(skip));
                const Outcome outcome = start(Fault{resource, skip, shortage.count});
                if (outcome.run.exit_code == 0) {
                    EXPECT_TRUE(outcome.drawn) << "the window showed without being drawn";
                    continue;
                }
                EXPECT_EQ(outcome.run.exit_code, 1);
                EXPECT_FALSE(outcome.error.empty()) << "nothing said";
                ASSERT_LE(outcome.run.boxes.size(), 1u);
                if (!outcome.run.boxes.empty()) {
                    EXPECT_NE(outcome.error.find(outcome.run.boxes[0].text), std::string::npos)
                        << "standard error: " << outcome.error;
                }
            }
        }
    }
}

// A click on the first item, whose handler finds memory gone.
void click_into_a_failed_allocation(ui::HeadlessBackend& display) {
    vcl::TRadioGroup& group = *Form1->RadioGroup1;
    group.OnClick = [](vcl::TObject*) { throw std::bad_alloc(); };
    const vcl::TRect band = group.Buttons()[0]->BoundsRect();
    display.click(app::test::main_window(), {group.Left() + (band.left + band.right) / 2,
                                             group.Top() + (band.top + band.bottom) / 2});
}

void close_main_window(ui::HeadlessBackend& display) {
    display.request_close(app::test::main_window());
}

// Memory that runs out outside the graphics layer (a reader's buffer, a library's) is told as
// the graphics layer tells its own shortages, not in the C++ library's words.
TEST(ShortOfMemory, IsToldAsTheSystemsResourcesRunningOut) {
    testing::internal::CaptureStderr();
    const app::test::ProgramRun run =
        run_program({click_into_a_failed_allocation, close_main_window});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, vcl::SOutOfResources);
}

} // namespace
} // namespace reliability

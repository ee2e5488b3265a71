// The program's fonts on machines unlike the developers': fewer fonts installed, allocations
// failing while a step or an error box would make a font. A request never fails for want of
// a family, and no shortage crashes the program or costs it its window.

#include "demo_checks.h"
#include "form_layout.h"
#include "private_font_cache.h"
#include "program_session.h"
#include "screen_wait.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace e2e {
namespace {

using enum PaneHolds;
namespace fs = std::filesystem;

constexpr const char* box_title = "transparent-bitmap";

// ---- fewer fonts installed ----------------------------------------------------------------

struct FontMachine {
    const char* name;
    const char* fonts;
};

// The window's font is Arial, the canvases' Tahoma and the boxes' DejaVu Sans: with only one
// of the packages, every one of them still finds a face, and the steps draw no text at all.
const FontMachine font_machines[] = {
    {"OnlyLiberation", "/usr/share/fonts/truetype/liberation2"},
    {"OnlyDejaVu", "/usr/share/fonts/truetype/dejavu"},
};

void PrintTo(const FontMachine& row, std::ostream* out) {
    *out << row.name;
}

class FewerFonts : public testing::TestWithParam<FontMachine> {};

TEST_P(FewerFonts, EveryStepRunsWithoutABox) {
    TempDir folder;
    SessionOptions options;
    options.environment["FONTCONFIG_FILE"] =
        write_font_configuration(folder.path(), {GetParam().fonts});
    ProgramSession session(options);
    const auto& stored = StoredPictures::get();
    ASSERT_TRUE(eventually(session, shows_source_pictures(stored.a, stored.fond)));
    const ExpectedPanes expected(stored.a, stored.fond);
    // A box after any click would take the clicks after it. The digits under the panes are
    // drawn in whatever face serves Arial, and only the last step covers all four.
    for (int item = 0; item < layout::item_count; ++item)
        session.click(layout::item_band(item).centre());
    EXPECT_TRUE(eventually(session, shows_panes(expected, {Mask, Cut, Prepared, Composite})));
    EXPECT_FALSE(session.display().find_window(box_title)) << "a box opened";
    EXPECT_TRUE(fs::is_empty(folder.path() + "/cache")) << "a font cache was written";
}

INSTANTIATE_TEST_SUITE_P(Machines, FewerFonts, testing::ValuesIn(font_machines),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- allocations failing while a step or a box would make a font -------------------------

// What the program shows of the click: its step's failure, in a box or, where no box can be
// made, on standard error; or the step's result.
enum class Answer { FailureSaid, StepDone };

struct Starved {
    const char* name;
    int smallest_failing; // bytes
    int item;
    Answer answer;
};

// Every allocation of at least so many bytes fails from just before a click until the program
// has answered it. Step 1 cannot have its mask, and the box that says so makes its font while
// the allocations still fail (and, as often as not, cannot have its window either); step 2
// only copies Fond, and its canvas needs no font for that.
// Below about 350 bytes the X input library the window system reads events with cannot take
// the click itself, so the rows start above it.
const Starved starved[] = {
    {"MaskAt384Bytes", 384, 0, Answer::FailureSaid},
    {"MaskAt1024Bytes", 1024, 0, Answer::FailureSaid},
    {"CutAt384Bytes", 384, 1, Answer::StepDone},
    {"CutAt1024Bytes", 1024, 1, Answer::StepDone},
};

void PrintTo(const Starved& row, std::ostream* out) {
    *out << row.name;
}

class FailingAllocations : public testing::TestWithParam<Starved> {};

TEST_P(FailingAllocations, TheProgramAnswersTheClickAndGoesOn) {
    if (std::getenv("E2E_PROGRAM_SANITIZED"))
        GTEST_SKIP() << "a sanitizer's allocator cannot be replaced";
    const char* shim = std::getenv("E2E_FAILING_ALLOCATIONS");
    ASSERT_TRUE(shim && *shim) << "E2E_FAILING_ALLOCATIONS names no library";
    const Starved& row = GetParam();
    TempDir folder;
    const std::string flag = folder.file("failing");
    SessionOptions options;
    options.environment = {{"LD_PRELOAD", shim},
                           {"FAILING_ALLOCATION_BYTES", std::to_string(row.smallest_failing)},
                           {"FAILING_ALLOCATION_FLAG", flag}};
    ProgramSession session(options);
    const auto& stored = StoredPictures::get();
    ASSERT_TRUE(eventually(session, shows_source_pictures(stored.a, stored.fond)));

    std::ofstream(flag).close();
    session.click(layout::item_band(row.item).centre());
    if (row.answer == Answer::FailureSaid) {
        EXPECT_TRUE(wait_until(
            [&] {
                return session.program().poll_exit() || session.display().find_window(box_title) ||
                       session.program().read_stderr().find("Plus de ressources syst") !=
                           std::string::npos;
            },
            5s))
            << "nothing said the step failed";
    } else {
        const ExpectedPanes expected(stored.a, stored.fond);
        EXPECT_TRUE(
            eventually(session, shows_panes(expected, {Nothing, CopyOfFond, Nothing, Nothing})));
    }
    fs::remove(flag);
    ASSERT_FALSE(session.program().poll_exit()) << "the program ended";
    // A paint the shortage stopped may say so in a box of its own, a moment later.
    for (int boxes = 0; boxes < 3; ++boxes) {
        if (!wait_until([&] { return session.display().find_window(box_title).has_value(); },
                        500ms))
            break;
        if (const auto box = session.display().find_window(box_title))
            session.display().destroy(*box);
        EXPECT_TRUE(wait_until([&] { return !session.display().find_window(box_title); }, 5s));
    }
    EXPECT_FALSE(session.program().poll_exit()) << "the program ended with its box";
    session.display().send_delete_request(session.window());
    const auto status = session.program().wait_for_exit(10s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << to_string(*status);
}

INSTANTIATE_TEST_SUITE_P(Starved, FailingAllocations, testing::ValuesIn(starved),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e

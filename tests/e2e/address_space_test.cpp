// Starts under a small address space, as `prlimit --as` or `ulimit -v` give one. Wherever the
// limit cuts a start short, it ends in one of three ways a user can follow: the window drawn,
// a box that says why, or one line on standard error and exit code 1. Never a crash, a wait for
// ever, a box without words or a black window. Where the limit falls depends on the build, so
// the limits are scanned, 26 to 34 MiB.

#include "client_view.h"
#include "demo_checks.h"
#include "private_font_cache.h"
#include "program_session.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace e2e {
namespace {

constexpr const char* box_title = "transparent-bitmap";

// A box's words are dark on its light face. The button's frame alone has under a hundred dark
// pixels; "Plus de ressources système" and "OK" bring them to over four hundred.
testing::AssertionResult has_words(const Image& box) {
    const auto dark = std::count_if(box.pixels().begin(), box.pixels().end(), [](Rgb pixel) {
        return pixel.r < 0x40 && pixel.g < 0x40 && pixel.b < 0x40;
    });
    if (dark >= 200)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the box shows no words (" << dark << " dark pixels)";
}

testing::AssertionResult is_one_line(const std::string& text) {
    if (!text.empty() && std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n')
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "standard error is not one line: \"" << text << '"';
}

struct Scan {
    const char* name;
    const char* other_limit; // besides the address space's, for prlimit
    int step_kib;
};

// With six file descriptors, fontconfig and FreeType run short of them as well.
const Scan scans[] = {
    {"AddressSpace", nullptr, 512},
    {"AddressSpaceAndSixFiles", "--nofile=6", 1024},
};

void PrintTo(const Scan& row, std::ostream* out) {
    *out << row.name;
}

class SmallAddressSpace : public testing::TestWithParam<Scan> {};

TEST_P(SmallAddressSpace, EveryStartDrawsItsWindowOrSaysWhyAndEnds) {
    if (std::getenv("E2E_PROGRAM_SANITIZED"))
        GTEST_SKIP() << "a sanitizer's shadow memory needs terabytes of address space";
    const Scan& scan = GetParam();
    TempDir folder;
    // The font caches are the test's own: a start cut short must never write them, but if it
    // did, no other program would read them.
    const std::string config = write_font_configuration(folder.path(), {"/usr/share/fonts"});
    XServer server(folder.path());
    const XDisplay display(server.display_name());
    const auto& stored = StoredPictures::get();

    for (int kib = 26 * 1024; kib <= 34 * 1024; kib += scan.step_kib) {
        SCOPED_TRACE("prlimit --as=" + std::to_string(kib) + "K " +
                     (scan.other_limit ? scan.other_limit : ""));
        ChildOptions start;
        start.argv = {"prlimit", "--as=" + std::to_string(kib * 1024)};
        if (scan.other_limit)
            start.argv.push_back(scan.other_limit);
        start.argv.push_back(ProgramSession::program_path());
        start.environment["FONTCONFIG_FILE"] = config;
        start.environment["DISPLAY"] = server.display_name();
        start.environment["WAYLAND_DISPLAY"] = std::nullopt;
        start.stderr_path = folder.file("program.err");
        ChildProcess program(start);

        std::optional<WindowId> window, box;
        std::optional<ExitStatus> ended;
        const bool answered = wait_until(
            [&] {
                ended = program.poll_exit();
                window = display.find_window(ProgramSession::program_title);
                box = display.find_window(box_title);
                return ended || window || box;
            },
            10s);
        ASSERT_TRUE(answered) << "neither a window, nor a box, nor an end";
        if (window) {
            EXPECT_TRUE(eventually(XWindowView(display, *window),
                                   shows_source_pictures(stored.a, stored.fond), 5s));
        } else if (box) {
            EXPECT_TRUE(eventually(XWindowView(display, *box), has_words, 5s));
            EXPECT_TRUE(wait_until([&] { return is_one_line(program.read_stderr()); }, 2s))
                << is_one_line(program.read_stderr()).message();
        } else if (ended->exited && ended->code == 127) {
            // The dynamic loader could not map a library: the program never ran, and the
            // loader said so in a line of its own.
            EXPECT_NE(program.read_stderr().find("error while loading shared libraries"),
                      std::string::npos)
                << program.read_stderr();
        } else {
            EXPECT_TRUE(ended->exited && ended->code == 1) << to_string(*ended);
            EXPECT_TRUE(is_one_line(program.read_stderr()));
        }
        program.terminate();
        const std::optional<ExitStatus> status = program.wait_for_exit(5s);
        ASSERT_TRUE(status) << "it did not end";
        EXPECT_TRUE(status->exited) << to_string(*status) << ": " << program.read_stderr();
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, SmallAddressSpace, testing::ValuesIn(scans),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2e

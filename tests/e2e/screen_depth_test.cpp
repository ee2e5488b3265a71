// The program on screens of every depth an X server offers: where SDL can give its window a
// surface it shows A and Fond as stored, within what the depth can tell apart; where it cannot
// (a palette, 10 bits a channel), it ends at once with exit code 1 and one line naming the
// display, never leaving a black window behind.

#include "demo_checks.h"
#include "form_layout.h"
#include "program_session.h"
#include "screen_wait.h"
#include "support.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace e2e {
namespace {

enum class Outcome { Shows, FailsAtStart };

struct Depth {
    int bits;
    Outcome outcome;
    int tolerance = 0; // how far a channel may be off: one step of the depth's coarsest
};

const Depth depths[] = {
    {8, Outcome::FailsAtStart}, {15, Outcome::Shows, 8},     {16, Outcome::Shows, 8},
    {24, Outcome::Shows, 0},    {30, Outcome::FailsAtStart},
};

void PrintTo(const Depth& depth, std::ostream* out) {
    *out << depth.bits << " bits";
}

testing::AssertionResult shows_near(const Image& shown, const Image& stored, int tolerance) {
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            const Rgb a = shown.at(x, y);
            const Rgb b = stored.at(x, y);
            if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                std::abs(a.b - b.b) > tolerance)
                return testing::AssertionFailure() << "at " << to_string(Point{x, y}) << " "
                                                   << to_string(a) << " for " << to_string(b);
        }
    }
    return testing::AssertionSuccess();
}

ScreenCheck shows_pictures_near(int tolerance) {
    return [tolerance](const Image& client) {
        const auto& stored = StoredPictures::get();
        if (auto a = shows_near(client.cropped(layout::picture_a), stored.a, tolerance); !a)
            return a << " in A";
        if (auto fond = shows_near(client.cropped(layout::picture_fond), stored.fond, tolerance);
            !fond)
            return fond << " in Fond";
        return testing::AssertionSuccess();
    };
}

class ScreenDepth : public testing::TestWithParam<Depth> {};

TEST_P(ScreenDepth, ShowsThePicturesOrFailsWithOneLine) {
    SessionOptions options;
    options.screen.depth = GetParam().bits;
    if (GetParam().outcome == Outcome::Shows) {
        ProgramSession session(options);
        EXPECT_TRUE(eventually(session, shows_pictures_near(GetParam().tolerance)));
        return;
    }
    options.display = WithDisplay::OnlyServer;
    ProgramSession session(options);
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->exited && status->code == 1) << to_string(*status);
    const std::string error = session.program().read_stderr();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "standard error:\n" << error;
    EXPECT_NE(error.find(session.server().display_name() + ":"), std::string::npos)
        << "the line does not name the display:\n"
        << error;
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenDepth, testing::ValuesIn(depths),
                         [](const auto& info) { return std::to_string(info.param.bits) + "Bits"; });

} // namespace
} // namespace e2e

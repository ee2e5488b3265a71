// The command line: the first of --help or --version answers, anything else is left to the
// program, which ignores it.

#include "command_line.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

enum class Reply { None, Help, Version };

struct Case {
    std::vector<std::string_view> arguments;
    Reply reply;
};

// Any reply that does not start with the usage line counts as Version, so the exact version text
// is left to the test below.
Reply kind_of(const std::optional<std::string>& text) {
    if (!text)
        return Reply::None;
    return text->starts_with("Usage: transparent-bitmap") ? Reply::Help : Reply::Version;
}

TEST(CommandLine, AnswersTheFirstOfHelpOrVersionAndIgnoresTheRest) {
    // The third row holds near misses: a longer word, a single dash, a capital letter and no
    // dashes. The rows with both options pin that their order decides, even after an argument that
    // is ignored.
    const Case cases[] = {
        {{}, Reply::None},
        {{"--verbose", "picture.bmp"}, Reply::None},
        {{"--helpful", "-help", "--Version", "version"}, Reply::None},
        {{"--help"}, Reply::Help},
        {{"--version"}, Reply::Version},
        {{"picture.bmp", "--version", "--help"}, Reply::Version},
        {{"--help", "--version"}, Reply::Help},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (auto argument : c.arguments)
            shown += std::string(argument) + " ";
        EXPECT_EQ(kind_of(command_line_reply(c.arguments)), c.reply) << "arguments: " << shown;
    }
}

TEST(CommandLine, VersionIsTheProgramNameAndReleaseOnOneLine) {
    // The literals around TB_VERSION join into one string at compile time. An empty optional
    // compares unequal to it, so a missing reply fails too.
    EXPECT_EQ(command_line_reply({"--version"}), "transparent-bitmap " TB_VERSION "\n");
}

TEST(CommandLine, HelpNamesBothOptions) {
    // value() throws if there is no reply, so the checks below always have a text to look at.
    const auto help = command_line_reply({"--help"}).value();
    EXPECT_NE(help.find("--help"), std::string::npos) << help;
    EXPECT_NE(help.find("--version"), std::string::npos) << help;
    EXPECT_TRUE(help.ends_with("\n")) << help;
}

} // namespace
} // namespace app::test

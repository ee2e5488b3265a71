// Values from the environment are cut short in the lines that name them: never in the middle
// of a UTF-8 sequence, which would leave the terminal a broken character, and never a line
// longer than asked.

#include "platform/ui/shortened_text.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ShortenedText, KeepsShortValuesAndCutsLongOnesBetweenCharacters) {
    const std::string e_acute = "\xC3\xA9";
    struct Case {
        const char* what;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"64 bytes, kept whole", std::string(64, 'x'), std::string(64, 'x')},
        {"65 bytes", std::string(65, 'x'), std::string(64, 'x') + "..."},
        // The 64th byte would be the first of a two-byte character: it goes with it.
        {"a character across the cut", std::string(63, 'x') + e_acute + "yz",
         std::string(63, 'x') + "..."},
        {"a character just before the cut", std::string(62, 'x') + e_acute + "yz",
         std::string(62, 'x') + e_acute + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shortened(c.value), c.expected);
    }
}

TEST(BoundedLine, IsNeverLongerThanAsked) {
    const std::string line(100'000, 'x');
    for (const std::size_t most : {4u, 400u}) {
        SCOPED_TRACE(most);
        const std::string bounded = bounded_line(line, most);
        EXPECT_EQ(bounded.size(), most);
        EXPECT_TRUE(bounded.ends_with("...")) << bounded;
    }
    EXPECT_EQ(bounded_line("short line"), "short line");
}

} // namespace
} // namespace ui

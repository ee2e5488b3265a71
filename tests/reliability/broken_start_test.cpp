// A description broken in the ways the start-up table of the program's tests (tests/app) does
// not cover yet: a value out of its range, picture data cut short (the envelope, or the BMP
// file inside it), the text cut off, and binary data that is not hex. Each must end the
// program with exit code 1 and one box that names the fault, and give back every object.

#include "support/headless_program.h"

#include <gtest/gtest.h>
#include <string>

namespace reliability {
namespace {

using app::test::stored_description;

// The description with the first picture's binary data replaced by `hex`.
std::string with_first_picture(const std::string& hex) {
    std::string text = stored_description();
    const auto open = text.find("Picture.Data = {");
    const auto close = text.find('}', open);
    if (open == std::string::npos || close == std::string::npos)
        return text;
    const auto start = open + std::string("Picture.Data = {").size();
    return text.replace(start, close - start, hex);
}

std::string replaced(const std::string& from, const std::string& to) {
    std::string text = stored_description();
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Breakage {
    const char* what;
    std::string text;
    const char* message; // a part of the box's text
};

TEST(BrokenDescription, EachFurtherBreakageEndsTheProgramWithOneBoxNamingIt) {
    const std::string whole = stored_description();
    const Breakage breakages[] = {
        {"a coordinate beyond 32 bits", replaced("Left = 304", "Left = 4294967296"),
         "Left expects an integer that fits 32 bits, got 4294967296"},
        // "TBitmap" and no length.
        {"an envelope cut short", with_first_picture("07544269746D6170"),
         "A.Picture.Data: picture data: the 4-byte length after the class name runs past the end"},
        // The envelope announces 2 bytes and holds them, "BM": no BMP header follows.
        {"a BMP file cut short", with_first_picture("07544269746D617002000000424D"),
         "A.Picture.Data: Image bitmap incorrecte : fichier tronqué"},
        {"the text cut off inside the selector", whole.substr(0, whole.find("Items.Strings")),
         "object RadioGroup1 of line"},
        {"binary data that is not hex", replaced("07544269746D6170", "0754426974GD6170"),
         "expected a hex digit or '}' in binary data, got 'G'"},
    };
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.what);
        app::test::expect_failed_start(breakage.text, breakage.message);
    }
}

} // namespace
} // namespace reliability

// A window that cannot be built ends the program: one box names what is wrong, Form1 is
// reset, everything made so far is given back, and the exit code is 1. Each row breaks the
// program's own description in one way.

#include "support/headless_program.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace app::test {
namespace {

struct Breakage {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits; // each on its first occurrence
    const char* message;
};

std::string broken(const Breakage& breakage) {
    std::string text = stored_description();
    for (const auto& [from, to] : breakage.edits) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << breakage.what << ": " << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

// The picture data starts with the class name (length 7, "TBitmap"), the length 110,646 and
// the file's signature "BM".
const std::string picture_start = "07544269746D617036B00100424D";

TEST(BrokenDescription, EndsTheProgramWithOneBoxNamingTheError) {
    const Breakage breakages[] = {
        {"an unknown class",
         {{"object Label2: TLabel", "object Label2: TEtiquette"}},
         "line 20: Label2: the class TEtiquette is not registered"},
        {"an unknown property",
         {{"    Caption = '1'", "    Couleur = '1'"}},
         "line 18: Label1.Couleur: a TLabel has no such property"},
        {"a bad value",
         {{"Left = 304", "Left = trois"}},
         "line 14: Left expects an integer, got an identifier"},
        {"a member without its control",
         {{"object Image4: TImage", "object Image5: TImage"}},
         "TForm1.Image4: the description has no object of that name"},
        {"a member's control of another class",
         {{"object Image1: TImage", "object Label1: TImage"},
          {"object Label1: TLabel", "object Image1: TLabel"}},
         "TForm1.Image1: Image1 is a TLabel, not a TImage"},
        {"an unknown method",
         {{"OnClick = RadioGroup1Click", "OnClick = RadioGroup1Clic"}},
         "RadioGroup1.OnClick: TForm1 has no method RadioGroup1Clic"},
        {"picture data of another kind",
         {{picture_start, "07544269746D617136B00100424D"}},
         "line 47: A.Picture.Data: picture data: unsupported graphic class 'TBitmaq'"},
        {"a picture that is no BMP file",
         {{picture_start, "07544269746D617036B00100424E"}},
         "line 47: A.Picture.Data: Image bitmap incorrecte : la signature n'est pas BM"},
        {"a description that does not read",
         {{"object Form1: TForm1", "objet Form1: TForm1"}},
         "line 1, column 1: expected 'object', got 'objet'"},
    };
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.what);
        expect_failed_start(broken(breakage), breakage.message);
    }
}

} // namespace
} // namespace app::test

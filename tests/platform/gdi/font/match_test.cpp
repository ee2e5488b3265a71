// fontconfig answers every request with some font, so a wrong answer looks like success: the
// program would lay out its text in a face with other widths. These tests pin which file each
// family and style resolves to, and what happens on machines with fewer fonts installed.

#include "platform/gdi/font/face.h"
#include "platform/gdi/font/library.h"
#include "platform/gdi/font/match.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FontMatch, AcceptsTheFamilyItsStandInsAndTheFallback) {
    struct Case {
        const char* requested;
        const char* offered;
        bool accepted;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans", true},
        {"ARIAL", "liberation sans", true},
        {"Arial", "LiberationSans", true}, // fontconfig ignores blanks in names
        {"Helvetica", "Liberation Sans", true},
        {"Times New Roman", "Liberation Serif", true},
        {"Courier New", "Liberation Mono", true},
        {"Liberation Mono", "Liberation Mono", true},
        {"No Such Family", "DejaVu Sans", true},
        {"Arial", "Liberation Serif", false},
        {"Arial", "Nimbus Sans", false},
        {"Courier New", "Liberation Sans", false},
        {"Arial", "Liberation Sans Narrow", false},
        {"", "Liberation Sans", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gdi::is_acceptable_family(c.requested, c.offered), c.accepted)
            << c.requested << " answered with " << c.offered;
    }
}

std::string file_name(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

TEST(FontMatch, ResolvesFamiliesAndStylesToTheirFiles) {
    struct Case {
        const char* family;
        bool bold;
        bool italic;
        const char* file;
    };
    const Case cases[] = {
        {"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
        {"Arial", false, false, "LiberationSans-Regular.ttf"},
        {"Arial", true, false, "LiberationSans-Bold.ttf"},
        {"Helvetica", false, true, "LiberationSans-Italic.ttf"},
        {"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
        {"courier new", true, false, "LiberationMono-Bold.ttf"},
        {"DejaVu Sans Mono", false, false, "DejaVuSansMono.ttf"},
        {"No Such Family", true, true, "DejaVuSans-BoldOblique.ttf"},
    };
    std::string error;
    auto library = gdi::FontLibrary::instance(error);
    ASSERT_TRUE(library) << error;
    for (const auto& c : cases) {
        auto file = gdi::find_font_file(library->fontconfig(), {c.family, c.bold, c.italic});
        ASSERT_TRUE(file) << c.family;
        EXPECT_EQ(file_name(file->path), c.file) << c.family << " bold " << c.bold;
    }
}

// The machines below are simulated with a fontconfig configuration that scans one folder. The
// font library is process-wide, so each runs in a fresh child process.
class FontMatchOnOtherMachines : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // The child's exit code: 0 when a face opened. The face is released before the child exits.
    static int open_arial_with_fonts_in(const std::string& folder) {
        // Per test, since ctest may run both at once.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string config = testing::TempDir() + name + ".conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                              << "<dir>" << folder << "</dir>\n"
                              << "<cachedir>" << testing::TempDir() << name << ".cache</cachedir>\n"
                              << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                              << "</fontconfig>\n";
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        LOGFONT font{};
        font.lfHeight = -19;
        font.lfWeight = FW_BOLD;
        font.lfItalic = 1;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
        auto face = gdi::FontFace::open(font);
        if (face)
            std::fprintf(stderr, "opened %s\n", face->path().c_str());
        else
            std::fprintf(stderr, "failed: %s\n", gdi::FontFace::last_error().c_str());
        return face ? 0 : 1;
    }
};

TEST_F(FontMatchOnOtherMachines, WithOnlyDejaVuArialFallsBackInStyle) {
    EXPECT_EXIT(std::exit(open_arial_with_fonts_in("/usr/share/fonts/truetype/dejavu")),
                testing::ExitedWithCode(0), "opened .*/DejaVuSans-BoldOblique\\.ttf");
}

// fontconfig substitutes some other sans-serif here (Nimbus Sans where it is installed); that
// must not pass for Arial.
TEST_F(FontMatchOnOtherMachines, WithNeitherFamilyOpenFailsWithAnInstallHint) {
    EXPECT_EXIT(std::exit(open_arial_with_fonts_in("/usr/share/fonts/opentype/urw-base35")),
                testing::ExitedWithCode(1),
                "failed: no font for \"Arial\": install fonts-liberation2 or fonts-dejavu-core");
}

} // namespace

// fontconfig answers every request with some font, so a wrong answer looks like success: the
// program would lay out its text in a face with other widths. These tests pin which file each
// family and style resolves to, what a request falls back to on machines with fewer fonts
// installed (never to nothing while any face is), and that looking never writes a cache.

#include "platform/gdi/font/fontconfig_finder.h"
#include "platform/gdi/font/match.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FontMatch, FamiliesCompareAsFontconfigComparesThem) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Liberation Sans", "Liberation Sans", true},
        {"ARIAL", "arial", true},
        {"Liberation Sans", "LiberationSans", true}, // fontconfig ignores blanks in names
        {"Liberation Sans", "Liberation Serif", false},
        {"Arial", "Liberation Sans Narrow", false},
        {"", "Liberation Sans", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gdi::same_family(c.a, c.b), c.same) << c.a << " against " << c.b;
}

TEST(FontMatch, TheCoreFontsHaveMetricCompatibleStandIns) {
    struct Case {
        const char* family;
        const char* stand_in; // nullptr for none
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Tahoma", nullptr},
        {"Liberation Sans", nullptr},
        {"Nimbus Sans", nullptr},
    };
    for (const auto& c : cases) {
        const auto stand_in = gdi::stand_in_for(c.family);
        if (c.stand_in)
            EXPECT_EQ(stand_in.value_or("(none)"), c.stand_in) << c.family;
        else
            EXPECT_FALSE(stand_in) << c.family << " stands in as " << *stand_in;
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
        {"Tahoma", false, false, "DejaVuSans.ttf"},
        {"", false, false, "DejaVuSans.ttf"},
    };
    std::string error;
    auto finder = gdi::load_fontconfig_finder(error);
    ASSERT_TRUE(finder) << error;
    for (const auto& c : cases) {
        auto file = gdi::find_font_file(*finder, {c.family, {c.bold, c.italic}});
        ASSERT_TRUE(file) << c.family;
        EXPECT_EQ(file_name(file->path), c.file) << c.family << " bold " << c.bold;
    }
}

// The machines below are simulated with a fontconfig configuration of their own, which
// includes the system's rules as a desktop's does, names one font folder and keeps its
// caches in a folder of the test's: a look must leave that folder as it found it.
class FontMatchOnOtherMachines : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = testing::TempDir() + "font_match_" + name;
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder + "/cache");
        const char* previous = std::getenv("FONTCONFIG_FILE");
        m_previous = previous ? std::optional<std::string>(previous) : std::nullopt;
    }
    void TearDown() override {
        if (m_previous)
            setenv("FONTCONFIG_FILE", m_previous->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove_all(m_folder);
    }

    // The file of the request on a machine with only the fonts in `fonts`.
    std::optional<gdi::FontFile> find_with_fonts_in(const std::string& fonts,
                                                    const gdi::FontRequest& request) {
        const std::string config = m_folder + "/fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                              << "<dir>" << fonts << "</dir>\n"
                              << "<cachedir>" << m_folder << "/cache</cachedir>\n"
                              << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                              << "</fontconfig>\n";
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        std::string error;
        auto finder = gdi::load_fontconfig_finder(error);
        EXPECT_TRUE(finder) << error;
        EXPECT_TRUE(std::filesystem::is_empty(m_folder + "/cache")) << "a cache was written";
        return finder ? gdi::find_font_file(*finder, request) : std::nullopt;
    }

    std::string m_folder;

private:
    std::optional<std::string> m_previous;
};

TEST_F(FontMatchOnOtherMachines, EachRequestGetsTheNearestInstalledFace) {
    struct Case {
        const char* name;
        const char* fonts;
        gdi::FontRequest request;
        const char* file;
    };
    const Case cases[] = {
        {"ArialWithOnlyDejaVuFallsBackInStyle",
         "/usr/share/fonts/truetype/dejavu",
         {"Arial", {true, true}},
         "DejaVuSans-BoldOblique.ttf"},
        // The canvases' own default font, asked for by every canvas that draws text.
        {"TahomaWithOnlyLiberation",
         "/usr/share/fonts/truetype/liberation2",
         {"Tahoma", {false, false}},
         "LiberationSans-Regular.ttf"},
        {"DejaVuSansWithOnlyLiberation",
         "/usr/share/fonts/truetype/liberation2",
         {"DejaVu Sans", {false, false}},
         "LiberationSans-Regular.ttf"},
        {"ArialWithOnlyLiberationMono",
         "/usr/share/fonts/truetype/liberation2",
         {"Liberation Mono", {true, false}},
         "LiberationMono-Bold.ttf"},
    };
    for (const Case& c : cases) {
        const auto file = find_with_fonts_in(c.fonts, c.request);
        ASSERT_TRUE(file) << c.name;
        EXPECT_EQ(file_name(file->path), c.file) << c.name;
    }
}

// Where neither the family, its stand-in nor a fallback is installed, the request still gets
// a face: whatever fontconfig has nearest.
TEST_F(FontMatchOnOtherMachines, WithNoFamilyItKnowsItTakesAnyInstalledFace) {
    const std::string fonts = m_folder + "/fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
                               fonts + "/only.ttf");
    const auto file = find_with_fonts_in(fonts, {"Arial", {true, true}});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, fonts + "/only.ttf");
    EXPECT_EQ(file->family, "DejaVu Serif");
}

// A configuration that cannot be read as a file (FONTCONFIG_FILE naming a folder, say) is
// fontconfig's own business to complain of: the engine looks in Debian's folders instead.
TEST_F(FontMatchOnOtherMachines, AConfigurationThatIsNoFileGivesDebiansFolders) {
    setenv("FONTCONFIG_FILE", m_folder.c_str(), 1);
    std::string error;
    const auto finder = gdi::load_fontconfig_finder(error);
    ASSERT_TRUE(finder) << error;
    const auto file = gdi::find_font_file(*finder, {"Arial", {true, true}});
    ASSERT_TRUE(file);
    EXPECT_EQ(file_name(file->path), "LiberationSans-BoldItalic.ttf");
}

TEST_F(FontMatchOnOtherMachines, WithNoFontAtAllThereIsNoFace) {
    EXPECT_FALSE(find_with_fonts_in(m_folder + "/no-fonts", {"Arial", {false, false}}));
}

} // namespace

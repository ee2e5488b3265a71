// A build without fontconfig (the browser's) finds its faces in a fixed table of packed font
// files. Its layout and text must be the desktop's, so for every request the program makes
// the table must pick the file fontconfig picks, and the text must come out the same.

#include "platform/gdi/font/face_finder.h"
#include "platform/gdi/font/fontconfig_finder.h"
#include "platform/gdi/font/fontconfig_handles.h"
#include "platform/gdi/font/match.h"
#include "platform/gdi/font/table_finder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Both tests build expected paths as this root, a slash and the relative file name, and compare
// them as plain strings. A trailing slash here would double the separator and break every
// comparison.
constexpr const char* debian_fonts = "/usr/share/fonts/truetype";

// The program's requests: its window's font at 96 and 144 dots per inch, the canvases' default,
// the message boxes' font and its second choice, and the face of contexts with no font.
struct ProgramRequest {
    const char* name;
    const char* family;
    // As in LOGFONT, a negative height is the em in pixels and a positive one the cell. So -19
    // asks for an em of 19, while 16 is fitted: with the figures of Liberation Sans, 16 * 2048 /
    // 2288 = 14.3, an em of 14.
    LONG height;
    bool bold;
    bool italic;
};
const ProgramRequest program_requests[] = {
    {"WindowFont", "Arial", -19, true, true},
    {"WindowFontAt144", "Arial", -29, true, true},
    {"CanvasDefault", "Tahoma", -11, false, false},
    {"MessageFont", "DejaVu Sans", -13, false, false},
    {"MessageFontSecondChoice", "Liberation Sans", -13, false, false},
    {"NoFontSelected", "", 16, false, false},
};

// Fields not set here stay zero, so a request differs from the others only in height, weight,
// slant and face name.
LOGFONT logical_font(const ProgramRequest& request) {
    LOGFONT font{};
    font.lfHeight = request.height;
    font.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = request.italic;
    // The size bound cuts a longer name to fit and keeps it terminated; an empty family leaves an
    // empty face name.
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", request.family);
    return font;
}

// load_fontconfig and FontconfigMatcher both walk this list, which keeps the two fontconfig
// answers drawn from the same fonts.
const char* const table_folders[] = {"liberation2", "dejavu"};

// The finder of a desktop with the two packages the table is made from, its cache folder the
// test's own.
std::unique_ptr<gdi::InstalledFaceFinder> load_fontconfig() {
    // The name is appended directly, relying on TempDir() ending in a separator.
    const std::string folder = testing::TempDir() + "table_finder_test";
    std::filesystem::create_directories(folder + "/cache");
    const std::string config = folder + "/fonts.conf";
    std::ofstream file(config);
    file << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const char* fonts : table_folders)
        file << "<dir>" << debian_fonts << "/" << fonts << "</dir>\n";
    file << "<cachedir>" << folder << "/cache</cachedir>\n</fontconfig>\n";
    // Closing flushes the stream; fontconfig opens the file by name below and could otherwise read
    // it empty or cut short.
    file.close();
    const char* previous = std::getenv("FONTCONFIG_FILE");
    // The value is copied because the setenv below may invalidate the pointer getenv returned.
    const std::optional<std::string> kept =
        previous ? std::optional(std::string(previous)) : std::nullopt;
    // The environment belongs to the whole process, so the test's configuration is in place only
    // while the finder loads. The old value, or its absence, is put back before anything is
    // checked.
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    std::string error;
    auto finder = gdi::load_fontconfig_finder(error);
    if (kept)
        setenv("FONTCONFIG_FILE", kept->c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    // A fatal ASSERT needs a function returning void, so a failed load is recorded here and
    // callers must test the pointer before using it.
    EXPECT_TRUE(finder) << error;
    return finder;
}

// fontconfig's own matcher on the same two folders, with none of its rules: the file it picks
// for a family that is installed.
class FontconfigMatcher {
public:
    // FcConfigCreate starts with no fonts and no rules, so the system's own aliases cannot
    // influence a match.
    FontconfigMatcher() : m_config(FcConfigCreate()) {
        // A cache folder of the test's own, where fontconfig may write what it scans.
        const std::string caches = "<fontconfig><cachedir>" + testing::TempDir() +
                                   "table_finder_matcher</cachedir></fontconfig>";
        EXPECT_TRUE(FcConfigParseAndLoadFromMemory(
            m_config.get(), reinterpret_cast<const FcChar8*>(caches.c_str()), FcTrue));
        for (const char* fonts : table_folders) {
            const std::string folder = std::string(debian_fonts) + "/" + fonts;
            EXPECT_TRUE(FcConfigAppFontAddDir(m_config.get(),
                                              reinterpret_cast<const FcChar8*>(folder.c_str())));
        }
    }

    // FcFontMatch returns the nearest font even when the family is absent, so the answer is
    // meaningful only for a family in the two folders.
    std::string file_for(const std::string& family, gdi::FontStyle style) {
        const gdi::FcPatternHandle pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                            style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT,
                            style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // fontconfig requires both substitutions before a match: first the configuration's, then
        // the defaults for whatever the pattern leaves unset.
        FcConfigSubstitute(m_config.get(), pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        const gdi::FcPatternHandle match(FcFontMatch(m_config.get(), pattern.get(), &result));
        FcChar8* path = nullptr;
        if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
            return "(none)";
        // The path belongs to the matched pattern, so it is copied into the returned string before
        // the handle releases that pattern.
        return reinterpret_cast<const char*>(path);
    }

private:
    gdi::FcConfigHandle m_config;
};

struct Canvas {
    static constexpr int width = 240;
    static constexpr int height = 48;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(width * height, 0x00F0F0F0);
    // The view points into the vector, so it is valid only while this canvas lives and its pixels
    // are not resized. A row is 240 * 4 = 960 bytes.
    gdi::PixelView view() {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, gdi::PixelFormat::Rgb32,
                width, height};
    }
};

TEST(TableFinder, EveryFileOfTheTableIsTheOneFontconfigPicksForItsFamilyAndStyle) {
    const auto installed = load_fontconfig();
    ASSERT_TRUE(installed);
    const auto table = gdi::make_table_finder(debian_fonts);
    FontconfigMatcher fontconfig;
    for (const gdi::TableEntry& entry : gdi::table_entries()) {
        const std::string path = std::string(debian_fonts) + "/" + std::string(entry.file);
        const gdi::FontStyle style{entry.bold, entry.italic};
        const auto by_table = table->find_family(entry.family, style);
        const auto by_cache = installed->find_family(entry.family, style);
        // Fatal, because the lines below dereference both results.
        ASSERT_TRUE(by_table && by_cache) << path;
        EXPECT_EQ(by_table->path, path);
        EXPECT_EQ(by_cache->path, path);
        EXPECT_EQ(by_cache->family, by_table->family) << path;
        EXPECT_EQ(fontconfig.file_for(std::string(entry.family), style), path);
    }
}

// The first half compares which file each finder settles on; the second opens those faces and
// compares metrics, text width and pixels, since equal paths alone do not prove equal output.
TEST(TableFinder, TheProgramsRequestsGetTheSameFacesMetricsAndPixels) {
    auto installed = load_fontconfig();
    ASSERT_TRUE(installed);
    FontconfigMatcher fontconfig;
    const auto table = gdi::make_table_finder(debian_fonts);
    for (const ProgramRequest& request : program_requests) {
        SCOPED_TRACE(request.name);
        const gdi::FontRequest wanted{request.family, {request.bold, request.italic}};
        const auto by_table = gdi::find_font_file(*table, wanted);
        const auto by_cache = gdi::find_font_file(*installed, wanted);
        ASSERT_TRUE(by_table && by_cache);
        EXPECT_EQ(by_table->path, by_cache->path);
        // The matcher is asked for the family the search settled on, not the requested one: it has
        // no substitution rules, so an empty or uninstalled name would get an arbitrary nearest
        // font.
        EXPECT_EQ(fontconfig.file_for(by_table->family, wanted.style), by_table->path);
    }

    // This takes the fontconfig finder and leaves installed null, so the comparisons that use it
    // directly have to come first.
    gdi::FaceFinder from_fontconfig(std::move(installed));
    gdi::FaceFinder from_table(gdi::make_table_finder(debian_fonts));
    for (const ProgramRequest& request : program_requests) {
        SCOPED_TRACE(request.name);
        const LOGFONT font = logical_font(request);
        const auto expected = from_fontconfig.open(font);
        const auto face = from_table.open(font);
        ASSERT_TRUE(expected) << from_fontconfig.last_error();
        ASSERT_TRUE(face) << from_table.last_error();
        ASSERT_NE(face, expected); // two faces, each rasterising its own glyphs
        EXPECT_EQ(face->path(), expected->path());
        EXPECT_EQ(std::memcmp(&face->metrics(), &expected->metrics(), sizeof(TEXTMETRIC)), 0);
        constexpr std::string_view text = "Opérations à effectuer 0123";
        EXPECT_EQ(face->extent(text).cx, expected->extent(text).cx);
        Canvas drawn, reference;
        const RECT all{0, 0, Canvas::width, Canvas::height};
        ASSERT_TRUE(face->draw(drawn.view(), all, 2, 2, text, 0));
        ASSERT_TRUE(expected->draw(reference.view(), all, 2, 2, text, 0));
        EXPECT_EQ(drawn.pixels, reference.pixels);
        // Two untouched canvases would also compare equal, so the result is checked against a
        // fresh one too.
        EXPECT_NE(drawn.pixels, Canvas().pixels) << "nothing was drawn";
    }
}

} // namespace

// A build without fontconfig (the browser's) finds its faces in a fixed table of packed font
// files. Its layout and text must be the desktop's, so for every request the program makes
// the table must pick the file fontconfig picks, and the text must come out the same.

#include "platform/gdi/font/face_finder.h"
#include "platform/gdi/font/fontconfig_finder.h"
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

constexpr const char* debian_fonts = "/usr/share/fonts/truetype";

// The program's requests: its window's font at 96 and 144 dots per inch, the canvases' default,
// the message boxes' font and its second choice, and the face of contexts with no font.
struct ProgramRequest {
    const char* name;
    const char* family;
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

LOGFONT logical_font(const ProgramRequest& request) {
    LOGFONT font{};
    font.lfHeight = request.height;
    font.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = request.italic;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", request.family);
    return font;
}

// fontconfig on a machine with the two packages the table is made from, its cache folder the
// test's own.
std::unique_ptr<gdi::FontconfigFinder> load_fontconfig() {
    const std::string folder = testing::TempDir() + "table_finder_test";
    std::filesystem::create_directories(folder + "/cache");
    const std::string config = folder + "/fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                          << "<dir>" << debian_fonts << "/liberation2</dir>\n"
                          << "<dir>" << debian_fonts << "/dejavu</dir>\n"
                          << "<cachedir>" << folder << "/cache</cachedir>\n"
                          << "</fontconfig>\n";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    const std::optional<std::string> kept =
        previous ? std::optional(std::string(previous)) : std::nullopt;
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    std::string error;
    auto finder = gdi::FontconfigFinder::load(error);
    if (kept)
        setenv("FONTCONFIG_FILE", kept->c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    EXPECT_TRUE(finder) << error;
    return finder;
}

struct Canvas {
    static constexpr int width = 240;
    static constexpr int height = 48;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(width * height, 0x00F0F0F0);
    gdi::PixelView view() {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, gdi::PixelFormat::Rgb32,
                width, height};
    }
};

TEST(TableFinder, EveryFileOfTheTableIsTheOneFontconfigPicksForItsFamilyAndStyle) {
    const auto fontconfig = load_fontconfig();
    ASSERT_TRUE(fontconfig);
    gdi::TableFinder table(debian_fonts);
    for (const gdi::TableFinder::Entry& entry : gdi::TableFinder::entries()) {
        const std::string path = std::string(debian_fonts) + "/" + std::string(entry.file);
        const gdi::FontStyle style{entry.bold, entry.italic};
        const auto by_table = table.find_family(entry.family, style);
        const auto by_fontconfig = fontconfig->find_family(entry.family, style);
        ASSERT_TRUE(by_table && by_fontconfig) << path;
        EXPECT_EQ(by_table->path, path);
        EXPECT_EQ(by_fontconfig->path, path);
        EXPECT_EQ(by_fontconfig->family, by_table->family) << path;
    }
}

TEST(TableFinder, TheProgramsRequestsGetTheSameFacesMetricsAndPixels) {
    auto fontconfig = load_fontconfig();
    ASSERT_TRUE(fontconfig);
    gdi::FaceFinder from_fontconfig(std::move(fontconfig));
    gdi::FaceFinder from_table(std::make_unique<gdi::TableFinder>(debian_fonts));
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
        EXPECT_NE(drawn.pixels, Canvas().pixels) << "nothing was drawn";
    }
}

} // namespace

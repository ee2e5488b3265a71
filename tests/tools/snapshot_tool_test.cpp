// The snapshot tool makes the README's pictures, so a fault in it shows the reader a window
// the program never had. These run the built tool and read its PNG files back: the picture
// has the client area's size, step 1 puts a true mask in pane 1, a crop and a zoom show the
// window's own pixels, and bad requests end without a file and with the documented codes.

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The window's client area: its outer 620 by 614 (Unit1.form) less the display's standard
// frame, 4 pixels at the sides and the bottom and 23 at the top.
constexpr int client_width = 612;
constexpr int client_height = 587;
// Pane 1, Image1 in Unit1.form: at (208, 184), 192 by 192 pixels.
constexpr int pane_x = 208;
constexpr int pane_y = 184;
constexpr int pane_side = 192;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    [[nodiscard]] std::uint32_t at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

std::optional<Picture> read_png(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture picture{int(image.width), int(image.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
        return std::nullopt;
    return picture;
}

struct ToolRun {
    int exit_code = -1;
    std::string errors; // what the tool wrote on standard error
};

class SnapshotTool : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "snapshot-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    [[nodiscard]] fs::path file(const std::string& name) const { return m_folder / name; }

    ToolRun run_tool(std::vector<std::string> arguments) const {
        const fs::path errors = file("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        arguments.insert(arguments.begin(), SNAPSHOT_TOOL);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        ToolRun result;
        if (posix_spawn(&child, SNAPSHOT_TOOL, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(child, &status, 0);
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ostringstream text;
        text << std::ifstream(errors).rdbuf();
        result.errors = text.str();
        return result;
    }

private:
    fs::path m_folder;
};

TEST_F(SnapshotTool, AfterStepOneWritesTheClientAreaWithABlackAndWhiteMaskInPaneOne) {
    const ToolRun run = run_tool({"--steps", "1", file("step1.png")});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const auto picture = read_png(file("step1.png"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, client_width);
    ASSERT_EQ(picture->height, client_height);
    // Only black and white, and both: an empty pane would show the window's grey, a pane
    // painted with the wrong colours something else.
    int black = 0;
    int white = 0;
    for (int y = pane_y; y < pane_y + pane_side; ++y) {
        for (int x = pane_x; x < pane_x + pane_side; ++x) {
            const std::uint32_t pixel = picture->at(x, y);
            ASSERT_TRUE(pixel == 0x000000 || pixel == 0xFFFFFF)
                << std::hex << pixel << " at " << std::dec << x << ", " << y;
            ++(pixel == 0 ? black : white);
        }
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
}

// Two routes to the same pixels: a zoomed crop must repeat, 3 by 3, the pixels the whole
// window has there. The crop straddles pane 1's left edge, so that it holds the window's
// background, the mask's white and its black, and an offset by one would show.
TEST_F(SnapshotTool, ACropAndZoomRepeatTheWindowsOwnPixels) {
    constexpr int x0 = pane_x - 10;
    constexpr int y0 = pane_y + 60;
    constexpr int zoom = 3;
    ASSERT_EQ(run_tool({"--steps", "1", file("whole.png")}).exit_code, 0);
    const ToolRun run = run_tool({"--steps", "1", "--crop",
                                  std::to_string(x0) + "," + std::to_string(y0) + ",60,40",
                                  "--zoom", std::to_string(zoom), file("zoomed.png")});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const auto whole = read_png(file("whole.png"));
    const auto zoomed = read_png(file("zoomed.png"));
    ASSERT_TRUE(whole && zoomed);
    ASSERT_EQ(zoomed->width, 60 * zoom);
    ASSERT_EQ(zoomed->height, 40 * zoom);
    for (int y = 0; y < zoomed->height; ++y) {
        for (int x = 0; x < zoomed->width; ++x)
            ASSERT_EQ(zoomed->at(x, y), whole->at(x0 + x / zoom, y0 + y / zoom)) << x << ", " << y;
    }
}

TEST_F(SnapshotTool, EndsWithoutAPictureOnWhatItCannotDo) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments; // before the output
        int exit_code;
        const char* says;
    };
    const Case cases[] = {
        {"no output", {"--steps", "1"}, 2, "usage:"},
        {"an unknown option", {"--colour", "000000"}, 2, "unknown option --colour"},
        {"a step 0", {"--steps", "0,1"}, 2, "--steps expects"},
        {"a zoom of 0", {"--zoom", "0"}, 2, "--zoom expects"},
        {"a crop of three numbers", {"--crop", "1,2,3"}, 2, "--crop expects"},
        {"a colour that is not hexadecimal", {"--text-colour", "12345G"}, 2, "RRGGBB"},
        {"a step the selector lacks", {"--steps", "1,5"}, 2, "there is no item 5"},
        {"a crop outside the window", {"--crop", "600,0,20,20"}, 2, "outside the client area"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (std::string(c.what) != "no output")
            arguments.push_back(file("out.png"));
        const ToolRun run = run_tool(arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.what;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_FALSE(fs::exists(file("out.png"))) << c.what;
    }
    const ToolRun unwritable = run_tool({(file("no-such-folder") / "out.png").string()});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_NE(unwritable.errors.find("cannot write"), std::string::npos) << unwritable.errors;
}

} // namespace

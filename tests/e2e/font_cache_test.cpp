// fontconfig's caches are shared by every program on the machine, and a program that cannot
// read them whole must never write them: started with too little address space to read its
// fonts, the program once rewrote them as if the font folders were empty, for everyone, until
// fc-cache was run again. The caches here are the test's own, never the machine's.

#include "private_font_cache.h"
#include "program_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The files of a folder and their bytes.
std::map<std::string, std::string> contents_of(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = read_text_file(entry.path());
    return files;
}

// Started under each limit with the caches of every font folder in a folder of the test's,
// restored before each start: wherever the limit cuts the start short, the caches stay as
// fc-cache wrote them. Which limit cut fontconfig short depended on the build, so the limits
// are scanned, 26 to 33 MiB in steps of 512 KiB.
TEST(FontCaches, NoAddressSpaceLimitRewritesThem) {
    if (std::getenv("E2E_PROGRAM_SANITIZED"))
        GTEST_SKIP() << "a sanitizer's shadow memory needs terabytes of address space";
    TempDir folder;
    const std::string config = write_font_configuration(folder.path(), {"/usr/share/fonts"});
    {
        ChildOptions cache;
        cache.argv = {"fc-cache"};
        cache.environment["FONTCONFIG_FILE"] = config;
        ChildProcess made(cache);
        const auto status = made.wait_for_exit(60s);
        ASSERT_TRUE(status && status->success()) << "fc-cache failed";
    }
    const std::string caches = folder.path() + "/cache";
    const auto pristine = contents_of(caches);
    ASSERT_FALSE(pristine.empty());

    XServer server(folder.path());
    const XDisplay display(server.display_name());
    for (int kib = 26 * 1024; kib <= 33 * 1024; kib += 512) {
        SCOPED_TRACE("prlimit --as=" + std::to_string(kib) + "K");
        fs::remove_all(caches);
        fs::create_directories(caches);
        for (const auto& [name, bytes] : pristine)
            std::ofstream(caches + "/" + name, std::ios::binary) << bytes;

        ChildOptions start;
        start.argv = {"prlimit", "--as=" + std::to_string(kib * 1024),
                      ProgramSession::program_path()};
        start.environment["FONTCONFIG_FILE"] = config;
        start.environment["DISPLAY"] = server.display_name();
        start.environment["WAYLAND_DISPLAY"] = std::nullopt;
        start.stderr_path = folder.file("program.err");
        ChildProcess program(start);
        // Its fonts are read before its window shows or a failed start says why; a start cut
        // shorter ends by itself.
        wait_until(
            [&] {
                return program.poll_exit() || display.find_window(ProgramSession::program_title) ||
                       !program.read_stderr().empty();
            },
            5s);
        program.terminate();
        EXPECT_EQ(contents_of(caches), pristine) << program.read_stderr();
    }
}

} // namespace
} // namespace e2e

// The program as the Debian package installs it, run from the package's unpacked root: it
// starts on a server of its own and ends with exit code 0 once its window is closed.

#include "program_session.h"
#include "support/polling.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace e2e {
namespace {

std::string packaged_program() {
    const char* root = std::getenv("TB_PACKAGE_ROOT");
    if (root == nullptr || *root == '\0')
        throw std::runtime_error("TB_PACKAGE_ROOT does not name the unpacked package");
    return std::string(root) + "/usr/bin/transparent-bitmap";
}

TEST(PackagedProgram, StartsAndEndsWithExitCodeZeroWhenClosed) {
    if (!std::filesystem::exists(packaged_program()))
        GTEST_SKIP() << "no package unpacked; scripts/test.sh makes it with scripts/package.sh";
    SessionOptions options;
    options.argv = {packaged_program()};
    ProgramSession session(options);
    session.display().send_delete_request(session.window());
    const auto status = session.program().wait_for_exit(default_timeout);
    ASSERT_TRUE(status.has_value()) << "the program is still running";
    EXPECT_TRUE(status->success()) << to_string(*status);
}

} // namespace
} // namespace e2e

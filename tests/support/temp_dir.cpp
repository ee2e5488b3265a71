/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction; only
 * the making reports failure.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace test_support {

TempDir::TempDir() {
    const auto base = std::filesystem::temp_directory_path() / "tb-test-XXXXXX";
    std::string pattern = base.string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    m_path = buffer.data();
}

TempDir::~TempDir() {
    // The error_code overload keeps a filesystem error from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace test_support

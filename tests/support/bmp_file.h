#pragma once

// Reads the program's stored pictures on the tests' own, so that the tests compare what the
// program shows with the bytes it was built from rather than with what its own reader made of
// them.

#include "support/image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace test_support {

// An uncompressed 24-bit BMP file's bytes, bottom-up or top-down; rows padded to 4 bytes.
// Empty on any error, with the reason in `error` when given.
std::optional<Image> read_bmp(std::span<const std::uint8_t> file, std::string* error = nullptr);
// The same, from a file; the reason names the file.
std::optional<Image> read_bmp_file(const std::string& path, std::string* error = nullptr);

} // namespace test_support

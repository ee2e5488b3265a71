#pragma once

// Reads the program's stored pictures from their source files, so that the tests compare the
// screen with the bytes the program was built from rather than with a copy of our own.

#include "image.h"

#include <optional>
#include <string>

namespace e2e {

// An uncompressed 24-bit BMP, bottom-up or top-down; rows padded to 4 bytes. Empty on any
// error, with the reason in `error` when given.
std::optional<Image> read_bmp_picture(const std::string& path, std::string* error = nullptr);

// The folder holding A.bmp and Fond.bmp, as the build gave it.
std::string stored_pictures_folder();

} // namespace e2e

#pragma once

// Writing one picture: encoded, written, read back from the file and checked there, so that
// what is checked is what was stored.

#include "checklist.h"

#include <filesystem>

namespace pictures {

using PictureCheck = void (*)(const Image&, Checklist&);

// Encodes, writes, reads back and checks one picture; returns the number of failed checks.
int publish(const Image& image, const std::filesystem::path& path, PictureCheck check);

} // namespace pictures

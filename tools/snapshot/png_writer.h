#pragma once

// Writes a picture as an 8-bit RGB PNG file, replacing any file of that name.

#include "picture.h"

#include <optional>
#include <string>

namespace snapshot {

// nullopt once the file is written; otherwise why it could not be.
[[nodiscard]] std::optional<std::string> write_png(const Picture&, const std::string& path);

} // namespace snapshot

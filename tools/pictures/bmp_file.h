#pragma once

// The pictures as files: 24-bit BMP, bottom row first, exactly one header layout, written and
// read back.

#include "grid.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pictures {

std::vector<std::uint8_t> encode_bmp(const Image& image);

// Reads back exactly the layout encode_bmp writes; anything else is reported as an error.
bool decode_bmp(const std::vector<std::uint8_t>& in, Image& image, std::string& error);

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace pictures

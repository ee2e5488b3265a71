#pragma once

// Little-endian fields of stored bytes, as BMP and icon files and the picture envelope keep
// them. The caller has checked that the field lies inside the bytes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace base {

[[nodiscard]] inline std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

[[nodiscard]] inline std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(u16(bytes, at)) | std::uint32_t(u16(bytes, at + 2)) << 16;
}

[[nodiscard]] inline std::int32_t i32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::int32_t(u32(bytes, at));
}

} // namespace base

#pragma once

// Data built into the executable and found by name: the window's description (TFORM1), the
// program icon (MAINICON). The build step tb_embed_form / tb_embed_binary turns each file into
// a source file of the executable that registers its bytes here while the program starts, so
// the bytes are there before main runs and live as long as the program.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vcl {

// Names match exactly, case included.
[[nodiscard]] std::optional<std::span<const std::uint8_t>> find_resource(std::string_view name);

// Gives the memory pages that hold a built-in resource's bytes back to the system, for data
// read once (the window's description: most of it the pictures, as hex text, read when the
// window is made). The pages are the executable file's, so the bytes stay valid: they are read
// from the file again if they are looked at again. Only pages wholly inside the bytes go.
void release_resource_pages(std::string_view name);

// What a generated source file declares at namespace scope. The name and the bytes must have
// static storage duration, as the registration itself must; registering a name twice is a bug
// in the build.
class ResourceRegistration {
public:
    ResourceRegistration(std::string_view name, std::span<const std::uint8_t> bytes);
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

private:
    friend std::optional<std::span<const std::uint8_t>> find_resource(std::string_view name);

    std::string_view m_name;
    std::span<const std::uint8_t> m_bytes;
    const ResourceRegistration* m_older;
};

} // namespace vcl

#pragma once

// The count of the layer's objects, which tests watch for leaks.

#include <cstddef>
#include <cstdint>

namespace gdi {

enum class ObjectKind : std::uint8_t { DeviceContext, Bitmap, Brush, Font };

// Objects made and not yet deleted; stock objects are not counted.
[[nodiscard]] std::size_t live_objects(ObjectKind);
[[nodiscard]] std::size_t live_objects();

} // namespace gdi

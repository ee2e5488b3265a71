/*
 * Selects a message box's picture; None reserves no room for one.
 */
#pragma once

#include <cstdint>

namespace ui {

enum class MessageBoxIcon : std::uint8_t { None, Stop };

} // namespace ui

#pragma once

// A window icon made from the graphics layer's bitmaps, the way icons are stored: a 32-bit
// picture and, optionally, a 1-bit mask of the same size whose 1 bits are transparent.

#include "backend.h"
#include "platform/gdi/gdi.h"

#include <optional>

namespace ui {

// nullopt if `colour` is not a live 32-bit bitmap, or `mask` not a 1-bit one of its size.
[[nodiscard]] std::optional<IconImage> icon_from_bitmaps(HBITMAP colour, HBITMAP mask);

} // namespace ui

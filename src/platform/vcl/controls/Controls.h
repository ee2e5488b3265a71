#pragma once

// The vocabulary of input as controls receive it: mouse buttons, the shift state of keys and
// buttons, and the virtual-key codes of the keys the controls look at.

#include "platform/base/enum_set.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/input.h"

#include <cstdint>

namespace vcl {

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftStateElement : std::uint8_t {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble
};
using TShiftState = base::EnumSet<TShiftStateElement>;

// The window system's keys are virtual-key codes already.
inline constexpr WORD VK_TAB = WORD(ui::Key::Tab);
inline constexpr WORD VK_RETURN = WORD(ui::Key::Enter);
inline constexpr WORD VK_ESCAPE = WORD(ui::Key::Escape);
inline constexpr WORD VK_SPACE = WORD(ui::Key::Space);
inline constexpr WORD VK_LEFT = WORD(ui::Key::Left);
inline constexpr WORD VK_UP = WORD(ui::Key::Up);
inline constexpr WORD VK_RIGHT = WORD(ui::Key::Right);
inline constexpr WORD VK_DOWN = WORD(ui::Key::Down);

} // namespace vcl

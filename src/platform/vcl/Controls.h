#pragma once

// The vocabulary of input as controls receive it: mouse buttons, the shift state of keys and
// buttons, and the virtual-key codes of the keys the controls look at.

#include "EnumSet.h"
#include "platform/gdi/gdi.h"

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
using TShiftState = EnumSet<TShiftStateElement>;

inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;

} // namespace vcl

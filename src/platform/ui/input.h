#pragma once

// The vocabulary of input: keys, mouse buttons and modifier keys, independent of any backend.

#include "platform/base/enum_set.h"

#include <cstdint>

namespace ui {

// Key values are the platform's virtual-key codes, so the class library can hand them on
// unchanged; letters and digits are their upper-case ASCII codes.
enum class Key : std::uint16_t {
    Unknown = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Enter = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Pause = 0x13,
    CapsLock = 0x14,
    Escape = 0x1B,
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    Digit0 = 0x30, // through Digit0 + 9
    A = 0x41,      // through A + 25
    F1 = 0x70,     // through F1 + 11
};

constexpr Key digit_key(int digit) {
    return Key(int(Key::Digit0) + digit);
}
constexpr Key letter_key(char upper) {
    return Key(int(Key::A) + (upper - 'A'));
}
constexpr Key function_key(int number) {
    return Key(int(Key::F1) + number - 1);
}

// None is a move's button; sets of buttons never hold it.
enum class MouseButton : std::uint8_t { None, Left, Right, Middle };

enum class Modifier : std::uint8_t { Shift, Control, Alt };

using Modifiers = base::EnumSet<Modifier>;
using MouseButtons = base::EnumSet<MouseButton>;

} // namespace ui

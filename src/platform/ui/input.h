#pragma once

// The vocabulary of input: keys, mouse buttons and modifier keys, independent of any backend.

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

enum class MouseButton : std::uint8_t { None = 0, Left = 1, Right = 2, Middle = 4 };

enum class Modifier : std::uint8_t { Shift = 1, Control = 2, Alt = 4 };

// A small set of flags of one enum; `Flags<Modifier>` reads as "modifiers held".
template <typename Flag>
class Flags {
public:
    constexpr Flags() = default;
    constexpr Flags(Flag flag) : m_bits(std::uint8_t(flag)) {}

    [[nodiscard]] constexpr bool has(Flag flag) const { return (m_bits & std::uint8_t(flag)) != 0; }
    [[nodiscard]] constexpr bool is_empty() const { return m_bits == 0; }
    constexpr Flags operator|(Flags other) const { return from_bits(m_bits | other.m_bits); }
    constexpr Flags without(Flag flag) const { return from_bits(m_bits & ~std::uint8_t(flag)); }
    constexpr bool operator==(const Flags&) const = default;

private:
    static constexpr Flags from_bits(int bits) {
        Flags flags;
        flags.m_bits = std::uint8_t(bits);
        return flags;
    }
    std::uint8_t m_bits = 0;
};

using Modifiers = Flags<Modifier>;
using MouseButtons = Flags<MouseButton>;

constexpr Modifiers operator|(Modifier a, Modifier b) {
    return Modifiers(a) | b;
}

} // namespace ui

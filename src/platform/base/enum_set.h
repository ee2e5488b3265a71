#pragma once

// A set of the values of a small enumeration, such as the modifier keys held or the styles of a
// font: the stand-in for the platform language's built-in sets, used by every layer above this
// one. Values must lie below 32.

#include <cstdint>
#include <initializer_list>

namespace base {

template <class Enum>
class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(Enum value) : m_bits(bit(value)) {}
    constexpr EnumSet(std::initializer_list<Enum> values) {
        for (const Enum value : values)
            m_bits |= bit(value);
    }

    [[nodiscard]] constexpr bool contains(Enum value) const { return m_bits & bit(value); }
    [[nodiscard]] constexpr bool empty() const { return m_bits == 0; }

    friend constexpr EnumSet operator+(EnumSet a, EnumSet b) {
        return from_bits(a.m_bits | b.m_bits);
    }
    friend constexpr EnumSet operator-(EnumSet a, EnumSet b) {
        return from_bits(a.m_bits & ~b.m_bits);
    }
    friend constexpr EnumSet operator*(EnumSet a, EnumSet b) {
        return from_bits(a.m_bits & b.m_bits);
    }
    friend constexpr bool operator==(EnumSet, EnumSet) = default;

private:
    static constexpr std::uint32_t bit(Enum value) { return std::uint32_t(1) << unsigned(value); }
    static constexpr EnumSet from_bits(std::uint32_t bits) {
        EnumSet set;
        set.m_bits = bits;
        return set;
    }

    std::uint32_t m_bits = 0;
};

} // namespace base

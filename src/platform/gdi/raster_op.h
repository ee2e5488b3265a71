#pragma once

// The ternary raster operations as data. A code's bits 16 to 23 are its truth table: bit
// (p << 2 | s << 1 | d) is the result for brush bit p, source bit s and destination bit d,
// which is why the brush, source and destination alone have the tables P = 0xF0, S = 0xCC
// and D = 0xAA. evaluate<Table>() turns a table into bitwise operations on whole words at
// compile time, so each of the 256 codes becomes its own loop without a hand-written case.

#include "gdi.h"

#include <concepts>
#include <cstdint>

namespace gdi::detail {

// What the evaluator needs of a word: the bitwise operations and a zero from `Word{}`. Plain
// unsigned integers, and the vector registers of several pixels, qualify.
template <class Word>
concept BitwiseWord = std::semiregular<Word> && requires(Word a) {
    { a& a } -> std::convertible_to<Word>;
    { a | a } -> std::convertible_to<Word>;
    { a ^ a } -> std::convertible_to<Word>;
    { ~a } -> std::convertible_to<Word>;
};

[[nodiscard]] constexpr std::uint8_t truth_table(DWORD rop) {
    return std::uint8_t(rop >> 16);
}

// Whether the result depends on the brush, the source or the destination.
[[nodiscard]] constexpr bool uses_pattern(std::uint8_t t) {
    return (t >> 4) != (t & 0x0F);
}
[[nodiscard]] constexpr bool uses_source(std::uint8_t t) {
    return ((t >> 2) & 0x33) != (t & 0x33);
}
[[nodiscard]] constexpr bool uses_destination(std::uint8_t t) {
    return ((t >> 1) & 0x55) != (t & 0x55);
}

// The function with truth table `Table` of the variables given, the first one the most
// significant index bit. Shannon's expansion on the first variable x splits the table into
// f0 (x = 0, the low half) and f1 (x = 1, the high half); the cases that make one half
// constant, equal or complementary to the other need one operation, and the rest use the
// Reed-Muller form f0 ^ (x & (f0 ^ f1)), where f0 ^ f1 is again one table. So SRCCOPY comes
// out as s, SRCAND as s & d, SRCPAINT as s | d, SRCINVERT as s ^ d, PATCOPY as p and DSPDxax
// as (~s & d) ^ (p & s): the textbook forms, found rather than written down.
// Always inlined, so that no copy of it is shared between files compiled for different
// processors (rows_convert_avx2.cpp).
template <unsigned Table, BitwiseWord Word, std::same_as<Word>... Rest>
[[nodiscard, gnu::always_inline]] constexpr inline Word evaluate(Word x, Rest... rest) {
    if constexpr (sizeof...(Rest) == 0) {
        static_assert(Table < 4);
        if constexpr (Table == 0)
            return Word{};
        else if constexpr (Table == 1)
            return Word(~x);
        else if constexpr (Table == 2)
            return x;
        else
            return Word(~Word{});
    } else {
        constexpr unsigned half = 1u << sizeof...(Rest); // entries for each value of x
        constexpr unsigned mask = (1u << half) - 1;
        constexpr unsigned f0 = Table & mask;
        constexpr unsigned f1 = (Table >> half) & mask;
        if constexpr (f0 == f1)
            return evaluate<f0>(rest...);
        else if constexpr (f1 == (f0 ^ mask))
            return Word(x ^ evaluate<f0>(rest...));
        else if constexpr (f0 == 0)
            return Word(x & evaluate<f1>(rest...));
        else if constexpr (f1 == 0)
            return Word(~x & evaluate<f0>(rest...));
        else if constexpr (f0 == mask)
            return Word(~x | evaluate<f1>(rest...));
        else if constexpr (f1 == mask)
            return Word(x | evaluate<f0>(rest...));
        else
            return Word(evaluate<f0>(rest...) ^ (x & evaluate<f0 ^ f1>(rest...)));
    }
}

template <std::uint8_t Table, BitwiseWord Word>
[[nodiscard, gnu::always_inline]] constexpr inline Word apply_rop(Word p, Word s, Word d) {
    return evaluate<Table>(p, s, d);
}

// The same with the table known only at run time, for decisions made once per transfer: the
// union of the minterms the table holds.
[[nodiscard]] constexpr std::uint32_t apply_rop(std::uint8_t table, std::uint32_t p,
                                                std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if ((table >> index) & 1)
            result |= ((index & 4) ? p : ~p) & ((index & 2) ? s : ~s) & ((index & 1) ? d : ~d);
    }
    return result;
}

// A raster operation with its brush fixed for a whole transfer. Each result bit is then a
// function of its source bit s and destination bit d alone, which its algebraic normal form
// writes constant ^ (destination & d) ^ (s & (source ^ (both & d))); each member holds that
// coefficient for every bit of a word at once. Four words evaluate any of the 256 tables with
// any brush, so one loop serves them all.
template <BitwiseWord Word>
struct FixedBrushForm {
    Word constant{};
    Word destination{};
    Word source{};
    Word both{};

    [[nodiscard, gnu::always_inline]] Word operator()(Word s, Word d) const {
        return Word(Word(constant ^ Word(destination & d)) ^
                    Word(s & Word(source ^ Word(both & d))));
    }
};
using FixedBrush = FixedBrushForm<std::uint32_t>;

// The four bits of the form of a table of s and d (bit s << 1 | d), each 0 or 1.
struct TwoInputCoefficients {
    unsigned constant;
    unsigned destination;
    unsigned source;
    unsigned both;
};
[[nodiscard]] constexpr TwoInputCoefficients coefficients_of(unsigned table) {
    const unsigned f00 = table & 1;
    const unsigned f01 = (table >> 1) & 1;
    const unsigned f10 = (table >> 2) & 1;
    const unsigned f11 = (table >> 3) & 1;
    return {f00, f00 ^ f01, f00 ^ f10, f00 ^ f01 ^ f10 ^ f11};
}

// The form of `table` with the brush pixel `pattern`, over the bits of `bits` (the others of
// the result are zero): where the pattern's bit is 1 the table's upper half applies, where it
// is 0 the lower.
[[nodiscard]] constexpr FixedBrush fix_brush(std::uint8_t table, std::uint32_t pattern,
                                             std::uint32_t bits) {
    const TwoInputCoefficients without = coefficients_of(table & 0x0Fu);
    const TwoInputCoefficients with = coefficients_of(table >> 4u);
    const auto word = [&](unsigned when_clear, unsigned when_set) {
        return ((when_set ? pattern : 0u) | (when_clear ? ~pattern : 0u)) & bits;
    };
    return {.constant = word(without.constant, with.constant),
            .destination = word(without.destination, with.destination),
            .source = word(without.source, with.source),
            .both = word(without.both, with.both)};
}

// The table of s and d alone (bit s << 1 | d) that `table` becomes when the brush's bits
// within `bits` are all 0 or all 1; -1 for a brush of both.
[[nodiscard]] constexpr int table_without_brush(std::uint8_t table, std::uint32_t pattern,
                                                std::uint32_t bits) {
    if ((pattern & bits) == 0)
        return table & 0x0F;
    if ((pattern & bits) == bits)
        return table >> 4;
    return -1;
}

} // namespace gdi::detail

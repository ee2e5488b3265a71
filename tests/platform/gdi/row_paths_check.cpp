// The row loops of every vector width this build has, checked alone: every one of the 256
// truth tables over each loop of each format pair, at odd offsets and lengths (partial first
// and last bytes, remainders after whole vectors, runs of uniform source bytes), in place and
// from the old pixels of a copy, against each result bit looked up in the truth table. It
// needs nothing but the loops, so that the same check runs where the whole suite cannot: built
// for arm64 and run under an emulator, and built with the portable loops alone.
//
// Prints each failure and exits with 1 on any.

#include "platform/gdi/colour.h"
#include "platform/gdi/rows.h"
#include "platform/gdi/vector_width.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gdi;
using namespace gdi::detail;

int s_failures = 0;

void fail(const std::string& what) {
    if (++s_failures <= 20)
        std::printf("FAIL %s\n", what.c_str());
}

// Each result bit from the table at index (p << 2 | s << 1 | d).
std::uint32_t reference(unsigned table, std::uint32_t p, std::uint32_t s, std::uint32_t d,
                        int bits) {
    std::uint32_t result = 0;
    for (int b = 0; b < bits; ++b) {
        const unsigned index = ((p >> b) & 1) << 2 | ((s >> b) & 1) << 1 | ((d >> b) & 1);
        result |= std::uint32_t((table >> index) & 1) << b;
    }
    return result;
}

// Source bits in runs of whole bytes of 0s, of 1s and mixed ones, so that the loops meet
// 64-pixel words of one value as well as single bytes.
std::vector<std::uint8_t> run_bytes(std::size_t count, std::mt19937& random) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t i = 0;
    while (i < count) {
        const unsigned kind = random() % 3;
        for (std::size_t run = 1 + random() % 20; run > 0 && i < count; --run, ++i)
            bytes[i] = kind == 0 ? 0x00 : kind == 1 ? 0xFF : std::uint8_t(random());
    }
    return bytes;
}

std::vector<std::uint32_t> random_pixels(std::size_t count, std::mt19937& random) {
    std::vector<std::uint32_t> pixels(count);
    for (std::uint32_t& pixel : pixels)
        pixel = random() & colour_bits;
    return pixels;
}

bool bit(const std::vector<std::uint8_t>& row, int x) {
    return bit_at(row.data(), x);
}

// Where the loop writes: into the row it reads, or into another row from a copy's old pixels.
enum class Into { Place, Copy };
const char* name_of(Into into) {
    return into == Into::Place ? "in place" : "from a copy";
}

constexpr int lengths[] = {1, 5, 8, 13, 64, 67, 130, 200};
constexpr int offsets[] = {0, 3};

void check_colour_rows(const std::string& path, std::mt19937& random) {
    for (unsigned table = 0; table < 256; ++table)
        for (const std::uint32_t pattern : {0u, colour_bits, 0x0FAA5Cu})
            for (const int count : lengths)
                for (const Into into : {Into::Place, Into::Copy}) {
                    const std::vector<std::uint32_t> src =
                        random_pixels(std::size_t(count), random);
                    const std::vector<std::uint32_t> in = random_pixels(std::size_t(count), random);
                    std::vector<std::uint32_t> out =
                        into == Into::Place ? in : std::vector<std::uint32_t>(in.size());
                    row_op32(std::uint8_t(table),
                             pattern)(out.data(), into == Into::Place ? out.data() : in.data(),
                                      src.data(), count);
                    for (int i = 0; i < count; ++i)
                        if (out[std::size_t(i)] != reference(table, pattern, src[std::size_t(i)],
                                                             in[std::size_t(i)], 24)) {
                            fail(path + ": colour rows, table " + std::to_string(table) +
                                 ", brush " + std::to_string(pattern) + ", length " +
                                 std::to_string(count) + ", " + name_of(into) + ", pixel " +
                                 std::to_string(i));
                            break;
                        }
                }
}

// Named pixels [dst_x, dst_x + count) must follow the table, the other pixels of the bytes
// written must be the old ones, and no other byte may change.
void compare_mono(const std::string& what, const std::vector<std::uint8_t>& out,
                  const std::vector<std::uint8_t>& in, Into into, int dst_x, int count,
                  const auto& expected_bit) {
    const int first = dst_x / 8;
    const int last = (dst_x + count - 1) / 8;
    for (int x = 0; x < int(out.size()) * 8; ++x) {
        const bool named = x >= dst_x && x < dst_x + count;
        const bool in_written_byte = x / 8 >= first && x / 8 <= last;
        if (!named && !in_written_byte && into == Into::Copy)
            continue; // the loop writes nothing there
        const bool expected = named ? expected_bit(x - dst_x) : bit(in, x);
        if (bit(out, x) != expected) {
            fail(what + ", pixel " + std::to_string(x));
            return;
        }
    }
}

void check_mono_rows(const std::string& path, std::mt19937& random) {
    for (unsigned table = 0; table < 256; ++table)
        for (const std::uint8_t pattern : {std::uint8_t(0x00), std::uint8_t(0xFF)})
            for (const int count : lengths)
                for (const int dst_x : offsets)
                    for (const int src_x : {0, 5})
                        for (const Into into : {Into::Place, Into::Copy}) {
                            const std::vector<std::uint8_t> src = run_bytes(40, random);
                            const std::vector<std::uint8_t> in = run_bytes(40, random);
                            std::vector<std::uint8_t> out =
                                into == Into::Place ? in : std::vector<std::uint8_t>(in.size());
                            row_op1(std::uint8_t(table), pattern)(
                                out.data(), into == Into::Place ? out.data() : in.data(), dst_x,
                                src.data(), src_x, count);
                            compare_mono(path + ": 1-bit rows, table " + std::to_string(table) +
                                             ", length " + std::to_string(count) + ", at " +
                                             std::to_string(dst_x) + " from " +
                                             std::to_string(src_x) + ", " + name_of(into),
                                         out, in, into, dst_x, count, [&](int i) {
                                             return reference(table, pattern & 1u,
                                                              bit(src, src_x + i),
                                                              bit(in, dst_x + i), 1) != 0;
                                         });
                        }
}

void check_expansions(const std::string& path, std::mt19937& random) {
    struct Colours {
        std::uint32_t pattern;
        std::uint32_t zero;
        std::uint32_t one;
    };
    // The lesson's (black and white, black brush), their inverse, and colours of mixed bits.
    constexpr Colours colours[] = {
        {0, 0, colour_bits}, {colour_bits, colour_bits, 0}, {0x0FAA5C, 0xF00F3C, 0x0FF0C3}};
    for (unsigned table = 0; table < 256; ++table)
        for (const Colours& c : colours)
            for (const int count : lengths)
                for (const int src_x : offsets)
                    for (const Into into : {Into::Place, Into::Copy}) {
                        const std::vector<std::uint8_t> src = run_bytes(40, random);
                        const std::vector<std::uint32_t> in =
                            random_pixels(std::size_t(count), random);
                        std::vector<std::uint32_t> out =
                            into == Into::Place ? in : std::vector<std::uint32_t>(in.size());
                        row_op_expand(std::uint8_t(table), c.pattern, c.zero, c.one)(
                            out.data(), into == Into::Place ? out.data() : in.data(), src.data(),
                            src_x, count);
                        for (int i = 0; i < count; ++i) {
                            const std::uint32_t s = bit(src, src_x + i) ? c.one : c.zero;
                            if (out[std::size_t(i)] !=
                                reference(table, c.pattern, s, in[std::size_t(i)], 24)) {
                                fail(path + ": 1-bit to colour, table " + std::to_string(table) +
                                     ", length " + std::to_string(count) + " from " +
                                     std::to_string(src_x) + ", " + name_of(into) + ", pixel " +
                                     std::to_string(i));
                                break;
                            }
                        }
                    }
}

void check_packs(const std::string& path, std::mt19937& random) {
    constexpr std::uint32_t key = 0x008080;
    for (unsigned table = 0; table < 256; ++table)
        for (const std::uint8_t pattern : {std::uint8_t(0x00), std::uint8_t(0xFF)})
            for (const int count : lengths)
                for (const int dst_x : offsets)
                    for (const Into into : {Into::Place, Into::Copy}) {
                        // The key where a run byte's bit is 1, else another colour (once the
                        // key with one bit changed).
                        const std::vector<std::uint8_t> bits = run_bytes(40, random);
                        std::vector<std::uint32_t> src(static_cast<std::size_t>(count));
                        for (int i = 0; i < count; ++i)
                            src[std::size_t(i)] = bit(bits, i) ? key
                                                  : i == 9     ? key ^ 1
                                                               : random() & colour_bits;
                        const std::vector<std::uint8_t> in = run_bytes(40, random);
                        std::vector<std::uint8_t> out =
                            into == Into::Place ? in : std::vector<std::uint8_t>(in.size());
                        row_op_pack(std::uint8_t(table), pattern)(
                            out.data(), into == Into::Place ? out.data() : in.data(), dst_x,
                            src.data(), key, count);
                        compare_mono(path + ": colour to 1-bit, table " + std::to_string(table) +
                                         ", length " + std::to_string(count) + ", at " +
                                         std::to_string(dst_x) + ", " + name_of(into),
                                     out, in, into, dst_x, count, [&](int i) {
                                         return reference(table, pattern & 1u,
                                                          src[std::size_t(i)] == key,
                                                          bit(in, dst_x + i), 1) != 0;
                                     });
                    }
}

} // namespace

int main() {
    std::mt19937 random(7);
    std::string checked;
    for (const VectorWidth width : every_vector_width) {
        if (!use_vector_width(width))
            continue;
        const std::string path = name_of(width);
        check_colour_rows(path, random);
        check_mono_rows(path, random);
        check_expansions(path, random);
        check_packs(path, random);
        checked += (checked.empty() ? "" : ", ") + path;
    }
    std::printf("row paths checked: %s; %d failures\n", checked.c_str(), s_failures);
    return s_failures == 0 ? 0 : 1;
}

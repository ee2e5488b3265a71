// The BMP reader on its own: good files of every depth and both row orders decode to the
// pixels they hold, and every malformed file is refused with a message naming its fault,
// never read past its end (the sanitizer build checks that).

#include "graphics_test.h"
#include "platform/vcl/graphics/bmp_writer.h"
#include "platform/vcl/readers/bmp_reader.h"

#include <climits>

namespace vcl::test {
namespace {

// 5 pixels wide, so that the rows of every depth need padding; 3 rows, so that a wrong row
// order shows.
constexpr int width = 5;
constexpr int height = 3;

// The colour at (x, y) of the test picture, 0x00RRGGBB, distinct for each pixel.
std::uint32_t colour_at(int x, int y) {
    // The largest value, at (4, 2), is 0x50A0F0 + 0x1E1C1A = 0x6EBD0A, so the picture stays within
    // 24 bits and the top byte is 0. The decoding tests compare whole values, and direct_file
    // relies on that free byte when it adds 0xFF000000.
    return std::uint32_t(0x102030 * (x + 1) + 0x0F0E0D * y);
}

// An indexed version of the picture: the colour table holds colour_at of each pixel at an
// index that differs from its position, to catch a reader taking indices for colours.
BmpFile indexed_file(int bits, bool top_down) {
    BmpFile file;
    file.width = width;
    // In a BMP header a negative height announces rows stored from the top down. The sign here and
    // the flag given to stored_rows must agree, or the file would hold the picture upside down.
    file.height = top_down ? -height : height;
    file.bits = std::uint16_t(bits);
    const unsigned entries = 1u << bits;
    file.table.assign(entries, 0);
    std::vector<std::vector<std::uint32_t>> indices(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 4 bits there are 16 entries: the pixel at position 0 gets index 15, the one at
            // position 14 gets index 1, and entry 0 stays unused. With 1 bit the unsigned
            // subtraction wraps but the remainder stays right; the 15 pixels then share two
            // entries and overwrite each other's colours, so such a file suits only tests that
            // don't compare pixels.
            const unsigned index = (entries - 1 - unsigned(y * width + x)) % entries;
            file.table[index] = colour_at(x, y);
            indices[std::size_t(y)].push_back(index);
        }
    }
    // The indices are built from the top row down in both cases; only this flag decides the order
    // in which they are stored.
    file.pixels = stored_rows(indices, bits, top_down);
    return file;
}

// The 24 and 32-bit counterpart of indexed_file, with the colours in the pixels and no table. At
// 24 bits the file takes 102 bytes: 54 of headers, then 3 rows of 15 bytes padded to 16. The
// malformed cases count on these numbers.
BmpFile direct_file(int bits, bool top_down) {
    BmpFile file;
    file.width = width;
    file.height = top_down ? -height : height;
    file.bits = std::uint16_t(bits);
    std::vector<std::vector<std::uint32_t>> colours(height);
    for (int y = 0; y < height; ++y) {
        // At 32 bits the fourth byte is filled with 0xFF, while the decoding test expects
        // colour_at alone: a reader that let this byte through into rgb would fail on each pixel.
        for (int x = 0; x < width; ++x)
            colours[std::size_t(y)].push_back(colour_at(x, y) | (bits == 32 ? 0xFF000000 : 0));
    }
    file.pixels = stored_rows(colours, bits, top_down);
    return file;
}

TEST(BmpReader, ColourFilesOfEveryDepthAndRowOrderDecodeToTheirPixels) {
    // 1 bit is left out because it decodes to Mono1, not Rgb32, and has its own test below.
    for (const int bits : {4, 8, 24, 32}) {
        for (const bool top_down : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + (top_down ? "top-down" : "bottom-up"));
            const BmpFile file =
                bits <= 8 ? indexed_file(bits, top_down) : direct_file(bits, top_down);
            const DecodedImage image = decode_bmp(file.bytes()).release_value();
            // The format and size are asserted, not just expected, because the loops below index
            // rgb with the picture's own width and height and would run past a smaller result.
            ASSERT_EQ(image.format, gdi::PixelFormat::Rgb32);
            ASSERT_EQ(image.width, width);
            ASSERT_EQ(image.height, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    EXPECT_EQ(image.rgb[std::size_t(y * width + x)], colour_at(x, y))
                        << "at " << x << ", " << y;
            }
        }
    }
}

// A 1-bit picture keeps its bits as black and white, each colour of the table taken as the
// nearer of the two: an inverted table inverts the bits.
TEST(BmpReader, OneBitFilesDecodeToBlackAndWhiteThroughTheirTable) {
    // The rows are listed from the top and hold table indices, not colours; what each index turns
    // into depends on the table of the case.
    const std::vector<std::vector<std::uint32_t>> bits = {
        {0, 1, 1, 0, 1}, {1, 0, 0, 0, 0}, {1, 1, 1, 1, 0}};
    struct Case {
        const char* name;
        std::vector<std::uint32_t> table;
        bool zero_is_white;
        bool one_is_white;
    };
    // A colour is nearer white when its channels add up to more than half of 765. Teal gives 256
    // and counts as black, yellow gives 510 and counts as white. In the last case 0xC0C0C0 gives
    // 576, so both indices decode to white and the picture loses its pattern.
    const Case cases[] = {
        {"black and white", {0x000000, 0xFFFFFF}, false, true},
        {"white and black", {0xFFFFFF, 0x000000}, true, false},
        {"teal and yellow", {0x008080, 0xFFFF00}, false, true},
        {"both light", {0xC0C0C0, 0xFFFFFF}, true, true},
    };
    for (const Case& c : cases) {
        for (const bool top_down : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (top_down ? ", top-down" : ", bottom-up"));
            BmpFile file;
            file.width = width;
            file.height = top_down ? -height : height;
            file.bits = 1;
            file.table = c.table;
            file.pixels = stored_rows(bits, 1, top_down);
            const DecodedImage image = decode_bmp(file.bytes()).release_value();
            ASSERT_EQ(image.format, gdi::PixelFormat::Mono1);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // The shift binds tighter than the mask, so pixel x is moved into the top bit
                    // and tested there: for x = 2, bit 0x20 becomes 0x80. The first byte of a row
                    // is enough because the picture is only 5 pixels wide; mono_pitch is the
                    // distance in bytes between rows.
                    const bool white = image.mono[std::size_t(y) * image.mono_pitch()] << x & 0x80;
                    EXPECT_EQ(white, bits[std::size_t(y)][std::size_t(x)] ? c.one_is_white
                                                                          : c.zero_is_white)
                        << "at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(BmpReader, LongerHeadersAndBytesPastTheAnnouncedSizeAreIgnored) {
    BmpFile file = direct_file(24, false);
    file.info_size = 124; // BITMAPV5HEADER
    std::vector<std::uint8_t> bytes = file.bytes();
    // These bytes are added after the header was built, so the announced size doesn't count them.
    // They begin like another picture, as when several are stored one after the other in a stream.
    bytes.insert(bytes.end(), {'B', 'M', 0xFF});
    const DecodedImage image = decode_bmp(bytes).release_value();
    // The first and last pixels together show that decoding began at the right byte and kept the
    // right row length to the end.
    EXPECT_EQ(image.rgb[0], colour_at(0, 0));
    EXPECT_EQ(image.rgb.back(), colour_at(width - 1, height - 1));
}

TEST(BmpReader, WhatTheWriterWritesIsTheDocumentedForm) {
    const std::vector<std::uint32_t> pixels = {0x010203, 0x040506, 0x070809,
                                               0x0A0B0C, 0x0D0E0F, 0x101112};
    // The pixels are given top row first, as decode_bmp returns them, which is what lets the
    // result be compared directly at the end of this test.
    const std::vector<std::uint8_t> bytes = encode_bmp(3, 2, pixels);
    // 3 pixels of 3 bytes make rows of 9 bytes, padded to 12.
    const std::vector<std::uint8_t> header = {
        'B', 'M', 78, 0, 0,  0, 0, 0, 0,    0,    54, 0, 0,    0, // file header
        40,  0,   0,  0, 3,  0, 0, 0, 2,    0,    0,  0, 1,    0,
        24,  0, // size, width, height, planes, bits
        0,   0,   0,  0, 24, 0, 0, 0, 0xC4, 0x0E, 0,  0, 0xC4, 0x0E,
        0,   0, // compression, image size, 3780 px/m
        0,   0,   0,  0, 0,  0, 0, 0};
    // 54 bytes of headers and two rows of 12 make 78. This must hold before the slices below are
    // taken, since they reach up to byte 57.
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 54), header);
    // The bottom row comes first, blue first.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 54, bytes.begin() + 57),
              (std::vector<std::uint8_t>{0x0C, 0x0B, 0x0A}));
    const DecodedImage image = decode_bmp(bytes).release_value();
    EXPECT_EQ(image.rgb, pixels);
}

// One bad file and the words its refusal must contain. The fault is matched as a substring, so a
// case can stop before the part of the message it doesn't care about.
struct Malformed {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* fault; // a part of the message
};

// Each case starts from the same good 102-byte file and spoils it before the bytes are produced,
// so that the named fault is the one the reader meets. The parameter is a plain function pointer:
// the lambdas passed in can't capture anything.
std::vector<std::uint8_t> with(void (*change)(BmpFile&)) {
    BmpFile file = direct_file(24, false);
    change(file);
    return file.bytes();
}

// The cut comes after the header was written, so the file still announces 102 bytes while holding
// fewer. The sizes asked for must stay below 102, as a larger one would append zeros instead.
std::vector<std::uint8_t> truncated(std::size_t size) {
    std::vector<std::uint8_t> bytes = direct_file(24, false).bytes();
    bytes.resize(size);
    return bytes;
}

TEST(BmpReader, MalformedFilesAreRefusedWithTheirFault) {
    const Malformed cases[] = {
        {"no bytes", {}, "fichier tronqué (0 octets"},
        {"half a file header", truncated(9), "fichier tronqué (9 octets"},
        {"truncated info header", truncated(30),
         "fichier tronqué (30 octets sur les 102 annoncés)"},
        {"truncated pixels", truncated(100), "fichier tronqué (100 octets sur les 102 annoncés)"},
        {"wrong signature", with([](BmpFile& f) { f.signature = "MB"; }),
         "la signature n'est pas BM"},
        {"announced size below the headers", with([](BmpFile& f) { f.file_size = 40; }),
         "taille de fichier annoncée trop petite (40"},
        {"core header", with([](BmpFile& f) { f.info_size = 12; }),
         "en-tête d'image de 12 octets non pris en charge"},
        {"info header past the end", with([](BmpFile& f) {
             // The offset and the announced size are pinned to those of the good file. The header
             // of 4000 bytes is then what runs past the announced end of 102.
             f.info_size = 4000;
             f.pixel_offset = 54;
             f.file_size = 102;
         }),
         "tronqué par la fin du fichier"},
        {"zero width", with([](BmpFile& f) { f.width = 0; }), "largeur 0 hors de 1 à 32768"},
        {"negative width", with([](BmpFile& f) { f.width = -5; }), "largeur -5"},
        {"huge width", with([](BmpFile& f) { f.width = 40000; }), "largeur 40000"},
        {"zero height", with([](BmpFile& f) { f.height = 0; }), "hauteur 0"},
        {"huge height", with([](BmpFile& f) { f.height = 32769; }), "hauteur 32769"},
        {"huge negative height", with([](BmpFile& f) { f.height = INT_MIN; }),
         "hauteur -2147483648"},
        {"two planes", with([](BmpFile& f) { f.planes = 2; }), "2 plans au lieu de 1"},
        {"16 bits", with([](BmpFile& f) { f.bits = 16; }), "16 bits par pixel non pris en charge"},
        {"0 bits", with([](BmpFile& f) { f.bits = 0; }), "0 bits par pixel"},
        {"run-length compression", with([](BmpFile& f) {
             // Run-length coding exists for 8-bit pictures, so the depth is made a valid one for
             // it and the refusal can only come from the compression.
             f.bits = 8;
             f.compression = 1;
         }),
         "compression 1 non prise en charge"},
        {"bit fields", with([](BmpFile& f) {
             f.bits = 32;
             f.compression = 3;
         }),
         "compression 3"},
        {"colour table too long for the depth", with([](BmpFile& f) {
             // One bit can tell 2 colours apart, so a count of 3 is the smallest that is too
             // large.
             f.bits = 1;
             f.colours_used = 3;
         }),
         "table de 3 couleurs pour 1 bits par pixel (2 au plus)"},
        {"colour table past the end", with([](BmpFile& f) {
             f.bits = 8;
             f.pixel_offset = 54;
         }),
         "table des couleurs hors du fichier"},
        {"pixel offset past the end", with([](BmpFile& f) {
             // The announced size is fixed at 102 so that the offset is what lies outside the
             // file.
             f.pixel_offset = 5000;
             f.file_size = 102;
         }),
         "début des pixels (octet 5000) après la fin du fichier"},
        {"pixel offset inside the headers", with([](BmpFile& f) { f.pixel_offset = 20; }),
         "dans les en-têtes ou la table des couleurs"},
        {"pixel data too short for the rows",
         with([](BmpFile& f) { f.pixels.resize(f.pixels.size() - 1); }),
         "pixels tronqués (48 octets attendus à partir de l'octet 54"},
        {"rows longer than the file", with([](BmpFile& f) { f.width = 32768; }), "pixels tronqués"},
        {"index outside the colour table", with([](BmpFile& f) {
             f.bits = 4;
             f.colours_used = 2;
             f.table = {0, 0xFFFFFF};
             // A row of five 4-bit pixels takes 3 bytes, padded to 4, so 24 bytes are more than
             // the 12 needed and the length can't be the fault. Each byte 0x05 holds index 0,
             // which is valid, then index 5, which a table of 2 colours doesn't have.
             f.pixels.assign(24, 0x05);
         }),
         "indice de couleur 5 hors de la table de 2 couleurs"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult<DecodedImage> read = decode_bmp(c.bytes);
        // The error may be read only from a failed result, hence an assertion. It also ends the
        // whole test, so the cases after an accepted file are not run.
        ASSERT_TRUE(read.is_error()) << "accepted";
        const std::string& message = read.error().message;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the common prefix.
        EXPECT_EQ(message.rfind("Image bitmap incorrecte : ", 0), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

// Cutting a good file anywhere, and making its header announce the cut size, must give a
// clean refusal at every length: this walks every check of the reader with real offsets.
TEST(BmpReader, EveryCutOfAGoodFileIsRefusedCleanly) {
    for (const int bits : {1, 4, 8, 24, 32}) {
        const std::vector<std::uint8_t> whole =
            (bits <= 8 ? indexed_file(bits, false) : direct_file(bits, false)).bytes();
        // The full length is left out, since the whole file is good and would be accepted.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
            // The announced size fills bytes 2 to 5, lowest byte first, so it can be rewritten
            // only once the cut keeps 6 bytes. A cut at 100 gets 0x64, 0, 0, 0. Left at the full
            // length, the field alone would give the cut away, as it does for truncated().
            if (size >= 6) {
                for (int i = 0; i < 4; ++i)
                    cut[2 + std::size_t(i)] = std::uint8_t(size >> (8 * i));
            }
            EXPECT_TRUE(decode_bmp(cut).is_error()) << bits << " bits cut at " << size;
        }
    }
}

} // namespace
} // namespace vcl::test

// The icon reader: each pixel depth, row order, row padding and mask, the choice among several
// images, and a clear message for each malformed file instead of a read past its end.

#include "platform/vcl/readers/icon_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vcl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image as a test thinks of it, with rows from the top and one value for each pixel;
// image_bytes turns it into the stored form. Both values and transparent must hold width * height
// entries, since the encoder indexes them unchecked. A value is not checked against the palette
// either, which lets a test write a colour outside the table.
struct TestImage {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<std::uint32_t> palette; // 0xRRGGBB
    std::vector<std::uint32_t> values;  // from the top: indices, or 0xAARRGGBB for 24 and 32 bits
    std::vector<bool> transparent;      // from the top
};

// Low byte first, as icon files store their numbers. The casts drop whatever lies above 16 bits.
void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, which keeps the four bytes little-endian.
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Encodes one image as it lies in an icon: a 40-byte header, the colour table, the colour rows,
// then the mask rows. Both sets of rows are stored from the bottom up.
Bytes image_bytes(const TestImage& image) {
    Bytes out;
    put32(out, 40);
    put32(out, image.width);
    // An icon's header counts the colour rows and the mask rows together, hence twice the height.
    put32(out, 2 * image.height);
    put16(out, 1);
    put16(out, image.bits);
    // The first of these four fields is the compression, where 0 means uncompressed.
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    // A count of 0 in the header stands for the full table of 2^bits colours, and a shorter table
    // must give its real size. The test for 8 bits comes first because shifting a 32-bit 1 by 32
    // places is undefined.
    bool full_palette = image.bits <= 8 && image.palette.size() == 1u << image.bits;
    put32(out, full_palette ? 0 : static_cast<std::uint32_t>(image.palette.size()));
    put32(out, 0);
    // Low byte first, 0xRRGGBB becomes blue, green, red and a zero byte, the order of a colour
    // table entry.
    for (auto rgb : image.palette)
        put32(out, rgb);
    // Rows are padded to whole groups of four bytes. Three pixels of 4 bits are 12 bits, and (12 +
    // 31) / 32 * 4 gives 4 bytes; at 24 bits they are 72 bits and give 12.
    std::size_t colour_stride = (image.width * image.bits + 31) / 32 * 4;
    std::size_t mask_stride = (image.width + 31) / 32 * 4;
    for (int y = image.height - 1; y >= 0; --y) {
        // Starts zeroed, because small pixels are combined into their byte with |= and the padding
        // is left untouched.
        Bytes row(colour_stride);
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t value = image.values[y * image.width + x];
            if (image.bits >= 24) {
                // Writes blue, green and red, then alpha at 32 bits. At 24 bits the loop ends
                // before the alpha byte, so it is dropped.
                for (int i = 0; i < image.bits / 8; ++i)
                    row[x * image.bits / 8 + i] = static_cast<std::uint8_t>(value >> (8 * i));
            } else {
                int bit = x * image.bits;
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, pixel 0 is
                // shifted by 4 and pixel 1 by 0, so they share byte 0.
                row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - image.bits - bit % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask has one bit per pixel at every depth, with 1 for transparent, and its rows are
    // padded like the colour rows.
    for (int y = image.height - 1; y >= 0; --y) {
        Bytes row(mask_stride);
        for (int x = 0; x < image.width; ++x)
            row[x / 8] |= image.transparent[y * image.width + x] << (7 - x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Builds a whole file: a 6-byte header, a 16-byte directory entry for each image, then the image
// data in the same order. An entry needs the size and offset of its data, so the images are
// encoded as the directory is written and appended only afterwards.
Bytes icon_file(const std::vector<TestImage>& images) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    std::vector<Bytes> data;
    // The first image starts right after the directory: with one image at 6 + 16 = 22.
    std::size_t offset = 6 + 16 * images.size();
    for (auto& image : images) {
        data.push_back(image_bytes(image));
        out.push_back(static_cast<std::uint8_t>(image.width)); // 256 becomes 0
        out.push_back(static_cast<std::uint8_t>(image.height));
        out.push_back(0);
        out.push_back(0);
        put16(out, 1);
        put16(out, image.bits);
        put32(out, static_cast<std::uint32_t>(data.back().size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += data.back().size();
    }
    for (auto& bytes : data)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// The colours carry no alpha, since colour tables have none. Pixels a decoder returns do, so
// expected values add opaque.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t teal = 0x008080;
constexpr std::uint32_t opaque = 0xFF000000;

// Three by two, so that rows need padding at every depth and the two rows differ; the top
// middle pixel is masked out.
const std::vector<bool> picture_mask{false, true, false, false, false, false};
// The masked pixel is expected as 0, with its colour cleared as well as its alpha.
const std::vector<std::uint32_t> picture{
    opaque | white, 0, opaque | teal, opaque | teal, opaque | white, opaque | white};

// Describes the same picture through a colour table. Teal is index 0 and white the last index, 1,
// 15 or 255, so their bits are all clear or all set. From 4 bits up, the entries between hold a
// third colour, which shows if a pixel is unpacked to a wrong index.
TestImage paletted(int bits) {
    std::vector<std::uint32_t> palette(std::size_t(1) << bits, 0x123456);
    palette[0] = teal;
    palette[palette.size() - 1] = white;
    auto last = static_cast<std::uint32_t>(palette.size() - 1);
    return {3, 2, bits, palette, {last, 0, 0, 0, last, last}, picture_mask};
}

// The same picture with direct colours, for 24 or 32 bits.
TestImage deep(int bits) {
    auto values = picture;
    values[1] = opaque | 0x00FF00; // the mask hides it
    return {3, 2, bits, {}, values, picture_mask};
}

TEST(IconReader, EveryDepthGivesTheSamePixels) {
    const TestImage images[] = {paletted(1), paletted(4), paletted(8), deep(24)};
    for (auto& image : images) {
        SCOPED_TRACE(std::to_string(image.bits) + " bits per pixel");
        auto icon = decode_icon(icon_file({image}));
        ASSERT_FALSE(icon.is_error()) << icon.error().message;
        EXPECT_EQ(icon.value().width, 3);
        EXPECT_EQ(icon.value().height, 2);
        EXPECT_EQ(icon.value().pixels, picture);
    }
}

// With 32 bits the alpha channel decides, unless it is zero everywhere: then the mask does.
TEST(IconReader, ThirtyTwoBitsUseAlphaOrElseTheMask) {
    TestImage with_alpha = deep(32);
    // The mask calls every pixel opaque here, yet the last two must stay 0, so the alpha decides.
    // The half-transparent red must come back unchanged, which rules out colours multiplied by
    // their alpha.
    with_alpha.values = {opaque | white, 0x80FF0000, opaque | teal, opaque | teal, 0, 0};
    with_alpha.transparent.assign(6, false);
    auto icon = decode_icon(icon_file({with_alpha}));
    ASSERT_FALSE(icon.is_error()) << icon.error().message;
    EXPECT_EQ(icon.value().pixels, with_alpha.values);

    TestImage without_alpha = deep(32);
    // Clears every alpha byte but keeps the colours. The mask must then supply the transparency
    // and give the same picture as the other depths.
    for (auto& value : without_alpha.values)
        value &= 0xFFFFFF;
    icon = decode_icon(icon_file({without_alpha}));
    ASSERT_FALSE(icon.is_error()) << icon.error().message;
    EXPECT_EQ(icon.value().pixels, picture);
}

TEST(IconReader, ChoosesTheNearestSizeThenTheMostColours) {
    // Makes a square image whose pixels all use one index. The index must lie below 2^bits, since
    // it is written into the palette unchecked.
    auto filled = [](int side, int bits, std::uint32_t index) {
        std::vector<std::uint32_t> palette(std::size_t(1) << bits, teal);
        palette[index] = white;
        auto count = std::size_t(side) * side;
        return TestImage{side,
                         side,
                         bits,
                         palette,
                         std::vector<std::uint32_t>(count, index),
                         std::vector<bool>(count, false)};
    };
    Bytes file =
        icon_file({filled(16, 4, 1), filled(32, 4, 2), filled(32, 8, 3), filled(48, 8, 4)});
    auto icon = decode_icon(file);
    ASSERT_FALSE(icon.is_error()) << icon.error().message;
    EXPECT_EQ(icon.value().width, 32);
    EXPECT_EQ(icon.value().pixels[0], opaque | white) << "the 8-bit image was not chosen";
    icon = decode_icon(file, 16);
    ASSERT_FALSE(icon.is_error()) << icon.error().message;
    EXPECT_EQ(icon.value().width, 16);

    // The directory writes 256 as 0.
    icon = decode_icon(icon_file({filled(256, 1, 1)}), 256);
    ASSERT_FALSE(icon.is_error()) << icon.error().message;
    EXPECT_EQ(icon.value().width, 256);
    EXPECT_EQ(icon.value().pixels.size(), 256u * 256u);
}

// A window offers every picture of its icon, for the desktop to pick the size it shows: all
// are decoded, in the directory's order, and one that cannot be is an error even where the
// choice of one picture would have passed it by.
TEST(IconReader, DecodesEveryImageInOrder) {
    // Makes a square of one 32-bit colour. Each colour used below has some alpha, so its pixels
    // are taken as they are and the mask is not consulted.
    auto square = [](int side, std::uint32_t argb) {
        auto count = std::size_t(side) * side;
        return TestImage{side,
                         side,
                         32,
                         {},
                         std::vector<std::uint32_t>(count, argb),
                         std::vector<bool>(count, false)};
    };
    // The sizes are neither rising nor falling, so a result sorted by size would not match.
    auto icons = decode_icons(
        icon_file({square(48, 0x80FFFFFF), square(16, 0xFF008080), square(256, 0x40000000)}));
    ASSERT_FALSE(icons.is_error()) << icons.error().message;
    ASSERT_EQ(icons.value().size(), 3u);
    const std::pair<int, std::uint32_t> expected[] = {
        {48, 0x80FFFFFF}, {16, 0xFF008080}, {256, 0x40000000}};
    for (std::size_t i = 0; i < 3; ++i) {
        const DecodedIcon& icon = icons.value()[i];
        EXPECT_EQ(icon.width, expected[i].first) << "image " << i;
        EXPECT_EQ(icon.height, expected[i].first) << "image " << i;
        // Stops the test on a wrong pixel count before front() and back() are read, which need a
        // vector that is not empty.
        ASSERT_EQ(icon.pixels.size(), std::size_t(icon.width) * std::size_t(icon.height));
        EXPECT_EQ(icon.pixels.front(), expected[i].second) << "image " << i;
        EXPECT_EQ(icon.pixels.back(), expected[i].second) << "image " << i;
    }

    // Two bits a pixel is no depth icons have.
    TestImage unreadable{
        32, 32, 2, {}, std::vector<std::uint32_t>(32 * 32, 0), std::vector<bool>(32 * 32, false)};
    Bytes file = icon_file({square(16, 0xFF008080), unreadable});
    EXPECT_FALSE(decode_icon(file, 16).is_error()) << "the chosen image alone is read";
    auto refused = decode_icons(file);
    ASSERT_TRUE(refused.is_error());
    // Images are numbered from 1 in messages. Only this part of the text is checked, not the whole
    // wording.
    EXPECT_NE(refused.error().message.find("image 2"), std::string::npos)
        << refused.error().message;
}

TEST(IconReader, RefusesEveryMalformedFile) {
    // A 3 by 2 image of 4 bits: the directory entry at 6, the image header at 22, the colour
    // table at 62, the colour rows at 126 and the mask rows at 134; 142 bytes in all.
    const Bytes good = icon_file({paletted(4)});
    // The cases below patch the file at fixed offsets. If the encoder's layout changes, this stops
    // the test before they hit the wrong fields.
    ASSERT_EQ(good.size(), 142u);
    // Returns a copy of the good file with one little-endian field overwritten, so each case
    // differs from a readable icon in that field alone. The size must match the field, or its
    // neighbours change too.
    auto changed = [&](std::size_t at, std::uint32_t value, int size = 4) {
        Bytes bytes = good;
        for (int i = 0; i < size; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
    Bytes png = good;
    // Puts the start of the PNG signature where the image header begins, at offset 22.
    std::copy_n("\x89PNG", 4, png.begin() + 22);
    // The directory's size and the file both shrink by one byte, so the image still ends within
    // the file. What fails is then the comparison with the size its header calls for, not the
    // check against the end of the file.
    Bytes truncated = changed(14, 119);
    truncated.pop_back();
    TestImage small_palette = paletted(4);
    // Two entries are fewer than 16, so the header states the count. The value 5 is the last of
    // six, column 2 of row 1, which the message gives as (2, 1), counted from 0 at the top.
    small_palette.palette.resize(2);
    small_palette.values = {1, 0, 0, 0, 1, 5};

    struct Case {
        const char* name;
        Bytes file;
        std::string message;
    };
    // Several values lie just past a limit: 121 bytes from offset 22 end at 143 in a file of 142,
    // a header of 39 bytes is one short, and 17 colours are one more than 4 bits can name. A
    // directory of 9 images would need 6 + 9 * 16 = 150 bytes. The largest size plus 22 would wrap
    // to 21 in 32 bits and seem to fit, so the bounds check must not add that way.
    const Case cases[] = {
        {"shorter than its header", cut(3),
         "icon: file of 3 bytes is shorter than the 6-byte header"},
        {"reserved field set", changed(0, 1, 2), "icon: not an icon file (reserved field is 1)"},
        {"a cursor", changed(2, 2, 2), "icon: a cursor file, not an icon"},
        {"unknown type", changed(2, 3, 2), "icon: not an icon file (type 3)"},
        {"no image", changed(4, 0, 2), "icon: the directory holds no image"},
        {"directory past the end", changed(4, 9, 2),
         "icon: directory of 9 images runs past the end of the file"},
        {"data inside the directory", changed(18, 10),
         "icon: image 1: data at offset 10 overlaps the directory"},
        {"offset past the end", changed(18, 200),
         "icon: image 1: 120 bytes at offset 200 run past the end of the file (142 bytes)"},
        {"size past the end", changed(14, 121),
         "icon: image 1: 121 bytes at offset 22 run past the end of the file (142 bytes)"},
        {"largest size", changed(14, 0xFFFFFFFF),
         "icon: image 1: 4294967295 bytes at offset 22 run past the end of the file (142 "
         "bytes)"},
        {"PNG image", png, "icon: image 1: PNG images are not supported"},
        {"image shorter than a header", changed(14, 39),
         "icon: image 1: the image header runs past the end of the image's 39 bytes"},
        {"older header", changed(22, 12),
         "icon: image 1: header of 12 bytes is not a BITMAPINFOHEADER within the image"},
        {"header larger than the image", changed(22, 121),
         "icon: image 1: header of 121 bytes is not a BITMAPINFOHEADER within the image"},
        {"height not doubled", changed(30, 2),
         "icon: image 1: header says 3 by 2 (the height doubled), the directory 3 by 2"},
        {"absurd width", changed(26, 100000),
         "icon: image 1: header says 100000 by 4 (the height doubled), the directory 3 by 2"},
        {"negative height", changed(30, static_cast<std::uint32_t>(-4)),
         "icon: image 1: header says 3 by -4 (the height doubled), the directory 3 by 2"},
        {"directory disagrees", changed(6, 16, 1),
         "icon: image 1: header says 3 by 4 (the height doubled), the directory 16 by 2"},
        {"two planes", changed(34, 2, 2), "icon: image 1: 2 planes, expected 1"},
        {"16 bits per pixel", changed(36, 16, 2),
         "icon: image 1: 16 bits per pixel is not supported"},
        {"compressed", changed(38, 2),
         "icon: image 1: compression 2 is not supported, only uncompressed images"},
        {"colour table too large", changed(54, 17),
         "icon: image 1: a colour table of 17 entries for 4 bits per pixel"},
        {"pixels cut short", truncated,
         "icon: image 1: the image's 119 bytes are fewer than its header calls for"},
        {"colour outside the table", icon_file({small_palette}),
         "icon: image 1: pixel (2, 1) is colour 5 of a table of 2"},
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto icon = decode_icon(test.file);
        ASSERT_TRUE(icon.is_error());
        EXPECT_EQ(icon.error().message, test.message);
    }
}

} // namespace
} // namespace vcl

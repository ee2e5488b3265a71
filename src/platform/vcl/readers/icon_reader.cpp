/*
 * Decodes the uncompressed images of an icon file into 32-bit ARGB pixels, top row first. The
 * directory is read and checked as a whole, which gives each image a span of the file; then
 * read_header() checks the image's header against its entry, locate_parts() cuts the span into
 * palette, colour rows and mask, and decode() produces the pixels. The order matters, because
 * later steps index without checking what earlier ones have established. A fault at any step is
 * returned with a message, and no partial result is.
 */
#include "icon_reader.h"

#include "platform/base/little_endian.h"
#include "platform/base/pixel_rows.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

namespace vcl {

namespace {

// Sizes in bytes as the file lays them out; with one image, its data can start at 6 + 16 = 22 at
// the earliest.
constexpr std::size_t directory_header_size = 6;
constexpr std::size_t directory_entry_size = 16;
constexpr std::size_t info_header_size = 40;
constexpr std::uint16_t icon_type = 1;
constexpr std::uint16_t cursor_type = 2;

using Bytes = std::span<const std::uint8_t>;

ReadError fault(const std::string& message) {
    return ReadError{"icon: " + message};
}

// The sizes are those of the directory, with 0 already turned into 256. The image is a view, so
// the file's bytes must outlive the entry.
struct Entry {
    int number = 0; // from 1, for messages
    int width = 0;
    int height = 0;
    Bytes image;
};

ReadError fault(const Entry& entry, const std::string& message) {
    return fault("image " + std::to_string(entry.number) + ": " + message);
}

// The directory entry of image `index`, whose data must lie in the file past the directory.
ReadResult<Entry> read_entry(Bytes file, std::size_t index, std::size_t directory_end) {
    // Image 2 has its entry at 6 + 2 * 16 = 38. The caller has already checked that the whole
    // directory lies in the file, so the reads below need no check.
    std::size_t at = directory_header_size + index * directory_entry_size;
    Entry entry;
    entry.number = static_cast<int>(index + 1);
    // A size of 0 in the directory stands for 256.
    entry.width = file[at] == 0 ? 256 : file[at];
    entry.height = file[at + 1] == 0 ? 256 : file[at + 1];
    std::size_t size = base::u32(file, at + 8);
    std::size_t offset = base::u32(file, at + 12);
    if (offset < directory_end)
        return fault(entry, "data at offset " + std::to_string(offset) + " overlaps the directory");
    // Testing offset first keeps the subtraction from wrapping, and subtracting avoids a sum that
    // could overflow. In a file of 100 bytes, 20 bytes at offset 90 fail because only 10 remain.
    if (offset > file.size() || size > file.size() - offset)
        return fault(entry, std::to_string(size) + " bytes at offset " + std::to_string(offset) +
                                " run past the end of the file (" + std::to_string(file.size()) +
                                " bytes)");
    entry.image = file.subspan(offset, size);
    return entry;
}

// Every entry is checked, even if the caller wants one image, so a single bad entry fails the
// file. The result is never empty, which best_entry() relies on.
ReadResult<std::vector<Entry>> read_directory(Bytes file) {
    if (file.size() < directory_header_size)
        return fault("file of " + std::to_string(file.size()) +
                     " bytes is shorter than the 6-byte header");
    if (base::u16(file, 0) != 0)
        return fault("not an icon file (reserved field is " + std::to_string(base::u16(file, 0)) +
                     ")");
    if (base::u16(file, 2) == cursor_type)
        return fault("a cursor file, not an icon");
    if (base::u16(file, 2) != icon_type)
        return fault("not an icon file (type " + std::to_string(base::u16(file, 2)) + ")");
    std::size_t count = base::u16(file, 4);
    if (count == 0)
        return fault("the directory holds no image");
    // The count has 16 bits, so this is at most 6 + 65535 * 16 = 1048566 and cannot overflow.
    std::size_t directory_end = directory_header_size + count * directory_entry_size;
    if (directory_end > file.size())
        return fault("directory of " + std::to_string(count) +
                     " images runs past the end of the file");
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = read_entry(file, i, directory_end);
        if (entry.is_error())
            return entry.error();
        entries.push_back(entry.value());
    }
    return entries;
}

// Read straight from the image before read_header() has checked it, so it serves for ranking only.
// An image too short for a header counts as 0 and loses to deeper ones of its size.
int bit_count(const Entry& entry) {
    return entry.image.size() >= info_header_size ? base::u16(entry.image, 14) : 0;
}

// Nearest size first, then most bits, which are negated so that the smaller tuple wins. For a
// wanted size of 32, a 32 by 32 image ranks (0, -32) with 32 bits and (0, -8) with 8, while a 48
// by 48 one has distance 32. Ties keep the earlier entry. The reference points into entries.
const Entry& best_entry(const std::vector<Entry>& entries, int wanted_size) {
    auto rank = [&](const Entry& entry) {
        return std::tuple(std::abs(entry.width - wanted_size) +
                              std::abs(entry.height - wanted_size),
                          -bit_count(entry));
    };
    const Entry* best = &entries.front();
    for (auto& entry : entries) {
        if (rank(entry) < rank(*best))
            best = &entry;
    }
    return *best;
}

// What the image header says, once checked against the directory and the image's size.
struct Header {
    // Also the offset of the palette, since a header may be longer than 40 bytes.
    std::size_t size = 0;
    int width = 0;
    int height = 0;
    int bits = 0;
    std::size_t colours = 0; // in the colour table
};

// Where the parts of one image lie.
struct Layout {
    // The spans are views into the entry's image. Both sets of rows are stored bottom row first,
    // each row padded to its stride.
    Header header;
    Bytes palette;
    Bytes colour_rows;
    Bytes mask_rows;
    std::size_t colour_stride = 0;
    std::size_t mask_stride = 0;
};

// An entry may hold a PNG file in place of a bitmap. Recognising it gives a clear message instead
// of a complaint about a strange header size.
bool is_png(Bytes image) {
    return image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' &&
           image[3] == 'G';
}

ReadResult<Header> read_header(const Entry& entry) {
    Bytes image = entry.image;
    if (is_png(image))
        return fault(entry, "PNG images are not supported");
    if (image.size() < info_header_size)
        return fault(entry, "the image header runs past the end of the image's " +
                                std::to_string(image.size()) + " bytes");
    Header header;
    header.size = base::u32(image, 0);
    if (header.size < info_header_size || header.size > image.size())
        return fault(entry, "header of " + std::to_string(header.size) + " bytes is not a " +
                                "BITMAPINFOHEADER within the image");
    // The directory's sizes are at most 256, so checking against them bounds everything else.
    std::int32_t width = base::i32(image, 4);
    // The height counts the colour rows and the mask rows together, so a 32 by 32 image says 64. A
    // negative height, which marks top-down rows in other bitmaps, never matches and is refused.
    std::int32_t doubled_height = base::i32(image, 8);
    if (width != entry.width || doubled_height != 2 * entry.height)
        return fault(entry, "header says " + std::to_string(width) + " by " +
                                std::to_string(doubled_height) + " (the height doubled), " +
                                "the directory " + std::to_string(entry.width) + " by " +
                                std::to_string(entry.height));
    header.width = entry.width;
    header.height = entry.height;
    if (base::u16(image, 12) != 1)
        return fault(entry, std::to_string(base::u16(image, 12)) + " planes, expected 1");
    header.bits = base::u16(image, 14);
    if (header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 24 &&
        header.bits != 32)
        return fault(entry, std::to_string(header.bits) + " bits per pixel is not supported");
    if (base::u32(image, 16) != 0)
        return fault(entry, "compression " + std::to_string(base::u32(image, 16)) +
                                " is not supported, only uncompressed images");

    std::size_t colours_used = base::u32(image, 32);
    if (header.bits > 8) {
        // Deep images may carry a colour table for displays of fewer colours; it is skipped.
        header.colours = colours_used;
        return header;
    }
    // At 4 bits the table has at most 16 entries, and a count of 0 means all 16. A smaller count
    // such as 10 is kept, and colour_at() then refuses pixels of colour 10 and up.
    std::size_t most = std::size_t(1) << header.bits;
    if (colours_used > most)
        return fault(entry, "a colour table of " + std::to_string(colours_used) + " entries for " +
                                std::to_string(header.bits) + " bits per pixel");
    header.colours = colours_used == 0 ? most : colours_used;
    return header;
}

// The parts follow the header without gaps. For 32 by 32 at 4 bits with a 40-byte header: a
// palette of 16 * 4 = 64, colours of 16 * 32 = 512 and a mask of 4 * 32 = 128, so 744 bytes in
// all.
ReadResult<Layout> locate_parts(const Entry& entry, const Header& header) {
    Layout layout;
    layout.header = header;
    layout.colour_stride = base::padded_row_bytes(header.width, header.bits, 4);
    layout.mask_stride = base::padded_row_bytes(header.width, 1, 4);
    std::size_t palette_size = header.colours * 4;
    std::size_t colours_size = layout.colour_stride * header.height;
    std::size_t mask_size = layout.mask_stride * header.height;
    // Bytes past the mask are padding some writers add; they are ignored.
    if (header.size + palette_size + colours_size + mask_size > entry.image.size())
        return fault(entry, "the image's " + std::to_string(entry.image.size()) +
                                " bytes are fewer than its header calls for");
    layout.palette = entry.image.subspan(header.size, palette_size);
    layout.colour_rows = entry.image.subspan(header.size + palette_size, colours_size);
    layout.mask_rows = entry.image.subspan(header.size + palette_size + colours_size, mask_size);
    return layout;
}

// Each part must be at most 255, since nothing is masked off and a larger one would spill into its
// neighbour.
std::uint32_t argb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return a << 24 | r << 16 | g << 8 | b;
}

ReadResult<std::uint32_t> colour_at(const Layout& layout, Bytes row, int x, int y) {
    int bits = layout.header.bits;
    if (bits == 24)
        return argb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 0xFF);
    if (bits == 32)
        return argb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]);
    // The leftmost pixel is in the highest bits of a byte. At 4 bits, x = 2 starts at bit 8 and
    // shifts byte 1 by 4, its high half; x = 3 starts at bit 12 and shifts by 0, its low half.
    std::size_t bit = std::size_t(x) * bits;
    std::size_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    // The table may be shorter than the pixel's bits can express, so this must come before the
    // palette is cut. The caller adds the image's number to the message.
    if (index >= layout.header.colours)
        return ReadError{"pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is colour " +
                         std::to_string(index) + " of a table of " +
                         std::to_string(layout.header.colours)};
    // Table entries are stored blue, green, red; the fourth byte is not used, and the colour is
    // opaque.
    Bytes entry = layout.palette.subspan(index * 4, 4);
    return argb(entry[2], entry[1], entry[0], 0xFF);
}

// The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. A set bit means transparent.
bool masked(Bytes row, int x) {
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

// Rows of 24 and 32 bits have no table to fault on, and are what the program's icons are: one
// plain loop a row rather than a checked result a pixel, since every size is decoded at start.
void decode_deep_row(Bytes row, int bits, int width, std::uint32_t* out) {
    // 3 or 4 bytes a pixel, blue first. Only the four-byte form has an alpha of its own.
    const std::size_t step = std::size_t(bits) / 8;
    const std::uint8_t* in = row.data();
    for (int x = 0; x < width; ++x, in += step)
        out[x] = argb(in[2], in[1], in[0], bits == 32 ? in[3] : 0xFF);
}

// Works in two passes, colours first and the mask after, because whether the mask applies depends
// on the alpha of all the pixels.
ReadResult<DecodedIcon> decode(const Entry& entry, const Layout& layout) {
    const Header& header = layout.header;
    DecodedIcon icon;
    icon.width = header.width;
    icon.height = header.height;
    icon.pixels.resize(std::size_t(header.width) * header.height);
    for (int y = 0; y < header.height; ++y) {
        // Flips the image: with a height of 32, output row 0 comes from stored row 31.
        std::size_t stored_row = std::size_t(header.height - 1 - y);
        Bytes colours =
            layout.colour_rows.subspan(stored_row * layout.colour_stride, layout.colour_stride);
        std::uint32_t* out = icon.pixels.data() + std::size_t(y) * header.width;
        if (header.bits >= 24) {
            decode_deep_row(colours, header.bits, header.width, out);
            continue;
        }
        for (int x = 0; x < header.width; ++x) {
            auto colour = colour_at(layout, colours, x, y);
            if (colour.is_error())
                return fault(entry, colour.error().message);
            out[x] = colour.value();
        }
    }
    // An image with an alpha channel ignores its mask, unless the channel is all zero, as it is
    // from writers that know nothing of alpha.
    const auto has_alpha = [](std::uint32_t pixel) { return (pixel >> 24) != 0; };
    // Returning here keeps partial transparency, which the mask pass would overwrite with full
    // opacity.
    if (header.bits == 32 && std::any_of(icon.pixels.begin(), icon.pixels.end(), has_alpha))
        return icon;
    for (int y = 0; y < header.height; ++y) {
        std::size_t stored_row = std::size_t(header.height - 1 - y);
        Bytes mask = layout.mask_rows.subspan(stored_row * layout.mask_stride, layout.mask_stride);
        for (int x = 0; x < header.width; ++x) {
            auto& pixel = icon.pixels[std::size_t(y) * header.width + x];
            // Masked pixels lose their colour as well and become 0. Setting the alpha of the
            // others matters for 32-bit images whose channel is all zero; shallower ones are
            // opaque already.
            pixel = masked(mask, x) ? 0 : pixel | 0xFF000000;
        }
    }
    return icon;
}

} // namespace

namespace {

// Each step takes the checked result of the one before, so none may be skipped or reordered.
ReadResult<DecodedIcon> decode_entry(const Entry& entry) {
    auto header = read_header(entry);
    if (header.is_error())
        return header.error();
    auto layout = locate_parts(entry, header.value());
    if (layout.is_error())
        return layout.error();
    return decode(entry, layout.value());
}

} // namespace

// Nothing is scaled, so the icon may be of another size than wanted_size. Only the chosen image is
// decoded; an unsupported format in another one does not matter here.
ReadResult<DecodedIcon> decode_icon(std::span<const std::uint8_t> file, int wanted_size) {
    auto entries = read_directory(file);
    if (entries.is_error())
        return entries.error();
    return decode_entry(best_entry(entries.value(), wanted_size));
}

// Icons come in directory order. Unlike decode_icon(), one image that cannot be decoded fails the
// whole call.
ReadResult<std::vector<DecodedIcon>> decode_icons(std::span<const std::uint8_t> file) {
    auto entries = read_directory(file);
    if (entries.is_error())
        return entries.error();
    std::vector<DecodedIcon> icons;
    for (const Entry& entry : entries.value()) {
        auto icon = decode_entry(entry);
        if (icon.is_error())
            return icon.error();
        icons.push_back(icon.release_value());
    }
    return icons;
}

} // namespace vcl

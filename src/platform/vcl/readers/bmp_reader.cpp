/*
 * Decodes in two stages: the headers become a checked Layout, then the pixels are read by that
 * layout. decode_bmp cuts the input to its announced size, runs the header checks in a fixed
 * order, loads the colour table and picks the decoder by bit depth. Faults travel back as
 * ReadError values through each step. Once the layout has passed, the one fault left is a pixel
 * whose index lies beyond the colour table.
 */
#include "bmp_reader.h"

#include "platform/base/little_endian.h"

#include <concepts>
#include <optional>
#include <string>

namespace vcl {
namespace {

constexpr std::size_t info_header_min_size = 40;

// Where the fields of the two headers lie, from the start of the file.
constexpr std::size_t at_file_size = 2;
constexpr std::size_t at_pixel_offset = 10;
constexpr std::size_t at_info_size = 14;
constexpr std::size_t at_width = 18;
constexpr std::size_t at_height = 22;
constexpr std::size_t at_planes = 26;
constexpr std::size_t at_bits = 28;
constexpr std::size_t at_compression = 30;
constexpr std::size_t at_colours_used = 46;

using Bytes = std::span<const std::uint8_t>;

ReadError fault(const std::string& message) {
    return ReadError{"Image bitmap incorrecte : " + message};
}

using Fault = std::optional<ReadError>;

template <std::integral T>
std::string str(T n) {
    return std::to_string(n);
}

// Filled in by the four read_ functions in turn. Once all have passed, the colour table and every
// padded row are known to lie inside the file, and row_of and ColourTable rely on that without
// checking again.
struct Layout {
    int width = 0;
    int rows = 0;
    bool top_down = false;
    unsigned bits = 0;
    std::size_t table_at = 0;
    std::size_t colours = 0; // entries of the colour table
    std::size_t pixels_at = 0;
    std::size_t stride = 0; // bytes a row, padded to four
};

// Cuts the input to its announced size, so that the later checks against file.size() measure the
// announced file and not what follows it. The result holds at least 14 + 40 = 54 bytes, which
// covers every fixed offset above.
ReadResult<Bytes> announced_file(Bytes file) {
    ReadResult<std::size_t> announced = bmp_announced_size(file);
    if (announced.is_error())
        return announced.error();
    const std::uint64_t size = announced.value();
    if (size > file.size())
        return fault("fichier tronqué (" + str(file.size()) + " octets sur les " + str(size) +
                     " annoncés)");
    if (size < bmp_file_header_size + info_header_min_size)
        return fault("taille de fichier annoncée trop petite (" + str(size) + " octets)");
    return file.first(size);
}

// First of all, since the other fields are those of a BITMAPINFOHEADER.
Fault read_info_size(Bytes file, Layout& layout) {
    const std::uint64_t info_size = base::u32(file, at_info_size);
    if (info_size < info_header_min_size)
        return fault("en-tête d'image de " + str(info_size) + " octets non pris en charge (" +
                     str(info_header_min_size) + " au moins)");
    // The file has at least 54 bytes here, so the subtraction cannot wrap.
    if (info_size > file.size() - bmp_file_header_size)
        return fault("en-tête d'image de " + str(info_size) +
                     " octets tronqué par la fin du fichier");
    // The table follows the info header whatever its length: at byte 54 after one of 40 bytes, at
    // 138 after one of 124.
    layout.table_at = bmp_file_header_size + info_size;
    return {};
}

// Has to run before read_placement, which sizes the table and the rows by the bit depth set here.
Fault read_format(Bytes file, Layout& layout) {
    const std::uint64_t planes = base::u16(file, at_planes);
    if (planes != 1)
        return fault(str(planes) + " plans au lieu de 1");
    layout.bits = base::u16(file, at_bits);
    if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 24 &&
        layout.bits != 32)
        return fault(str(layout.bits) + " bits par pixel non pris en charge (1, 4, 8, 24 ou 32)");
    const std::uint64_t compression = base::u32(file, at_compression);
    if (compression != 0)
        return fault("compression " + str(compression) +
                     " non prise en charge (seules les images non compressées sont lues)");
    return {};
}

Fault read_size(Bytes file, Layout& layout) {
    const std::int64_t width = base::i32(file, at_width);
    if (width <= 0 || width > bmp_max_side)
        return fault("largeur " + str(width) + " hors de 1 à " + str(bmp_max_side));
    const std::int64_t height = base::i32(file, at_height);
    // Negated in 64 bits, since -2147483648 has no positive counterpart in 32.
    const std::int64_t rows = height < 0 ? -height : height;
    if (rows == 0 || rows > bmp_max_side)
        return fault("hauteur " + str(height) + " hors de 1 à " + str(bmp_max_side) +
                     " lignes, dans un sens ou dans l'autre");
    layout.width = int(width);
    layout.rows = int(rows);
    layout.top_down = height < 0;
    return {};
}

// Runs last, as it needs table_at, bits, width and rows. Its checks establish the order headers,
// colour table, pixels, without overlap; a gap between the table and the pixels is accepted.
Fault read_placement(Bytes file, Layout& layout) {
    if (layout.bits <= 8) {
        const std::uint64_t most = 1u << layout.bits;
        const std::uint64_t used = base::u32(file, at_colours_used);
        if (used > most)
            return fault("table de " + str(used) + " couleurs pour " + str(layout.bits) +
                         " bits par pixel (" + str(most) + " au plus)");
        // A count of 0 means a full table, 256 entries at 8 bits. A shorter table keeps its own
        // length, so that indices past it are caught pixel by pixel.
        layout.colours = used == 0 ? most : used;
    }
    // Four bytes an entry: 256 colours from byte 54 end at 54 + 1024 = 1078. Above 8 bits, colours
    // is still 0 and the table ends where it starts.
    const std::uint64_t table_end = layout.table_at + 4 * layout.colours;
    if (table_end > file.size())
        return fault("table des couleurs hors du fichier (elle finirait à l'octet " +
                     str(table_end) + " sur " + str(file.size()) + ")");

    layout.pixels_at = base::u32(file, at_pixel_offset);
    // Keeps the subtraction from file.size() below from wrapping. An offset equal to the file size
    // passes here, but then no bytes remain for the pixels and the last check refuses it.
    if (layout.pixels_at > file.size())
        return fault("début des pixels (octet " + str(layout.pixels_at) +
                     ") après la fin du fichier (" + str(file.size()) + " octets)");
    if (layout.pixels_at < table_end)
        return fault("début des pixels (octet " + str(layout.pixels_at) +
                     ") dans les en-têtes ou la table des couleurs, qui finissent à l'octet " +
                     str(table_end));

    layout.stride = base::padded_row_bytes(layout.width, layout.bits, 4);
    // 64 bits are needed: 32768 rows of 32768 pixels at 4 bytes make 2^32, which would become 0 in
    // 32 bits.
    const std::uint64_t needed = std::uint64_t(layout.stride) * std::uint64_t(layout.rows);
    // The last row's padding counts too, so a file that leaves it out is refused.
    if (needed > file.size() - layout.pixels_at)
        return fault("pixels tronqués (" + str(needed) + " octets attendus à partir de l'octet " +
                     str(layout.pixels_at) + ", le fichier en a " +
                     str(file.size() - layout.pixels_at) + ")");
    return {};
}

ReadResult<Layout> read_layout(Bytes file) {
    Layout layout;
    // Each step may use what the earlier ones stored; the first fault ends the loop and the
    // half-filled layout is dropped.
    for (const auto read : {read_info_size, read_format, read_size, read_placement}) {
        if (Fault error = read(file, layout))
            return *error;
    }
    return layout;
}

// Top-down row y of the picture, whichever way the file stores its rows.
Bytes row_of(Bytes file, const Layout& layout, int y) {
    // With 10 rows stored bottom-up, the top row y = 0 is stored row 9.
    const std::size_t stored = std::size_t(layout.top_down ? y : layout.rows - 1 - y);
    return file.subspan(layout.pixels_at + stored * layout.stride, layout.stride);
}

// Copies the entries out of the file with their unused byte masked off. It is empty above 8 bits
// per pixel, where rgb_at returns before any lookup.
class ColourTable {
public:
    ColourTable(Bytes file, const Layout& layout) {
        m_colours.reserve(layout.colours);
        for (std::size_t i = 0; i < layout.colours; ++i)
            m_colours.push_back(base::u32(file, layout.table_at + 4 * i) & 0xFFFFFF);
    }

    // The colour of a pixel's index, 0x00RRGGBB: the entries are blue, green, red, unused.
    // nullopt for an index past the table.
    std::optional<std::uint32_t> operator[](unsigned index) const {
        if (index >= m_colours.size())
            return std::nullopt;
        return m_colours[index];
    }

    ReadError fault_of(unsigned index) const {
        return fault("indice de couleur " + str(index) + " hors de la table de " +
                     str(m_colours.size()) + " couleurs");
    }

private:
    std::vector<std::uint32_t> m_colours;
};

// The index of pixel x of a row of 1, 4 or 8 bits per pixel, the leftmost in the high bits.
unsigned index_at(Bytes row, std::size_t x, unsigned bits) {
    // At 4 bits, pixel 3 starts at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, so its low half. As
    // 1, 4 and 8 all divide 8, an index never straddles two bytes.
    const std::size_t bit = x * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// Gives nullopt only for an indexed pixel past the table; 24 and 32 bits hold the colour itself,
// stored blue, green, red. The fourth byte at 32 bits is dropped, so any transparency in it is
// lost.
std::optional<std::uint32_t> rgb_at(Bytes row, std::size_t x, unsigned bits,
                                    const ColourTable& table) {
    if (bits == 24)
        return std::uint32_t(row[3 * x + 2]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 |
               row[3 * x];
    if (bits == 32)
        return base::u32(row, 4 * x) & 0xFFFFFF;
    return table[index_at(row, x, bits)];
}

// Goes by each entry's colour and not by its index, so a table that lists white before black still
// decodes correctly. The resize leaves every bit 0, which is black, and only the white pixels are
// set.
ReadResult<DecodedImage> decode_mono(Bytes file, const Layout& layout, const ColourTable& table) {
    DecodedImage image{base::PixelFormat::Mono1, layout.width, layout.rows, {}, {}};
    // Differs from the file's stride: 9 pixels take 2 bytes a row here, but 4 in the file.
    const std::size_t pitch = image.mono_pitch();
    image.mono.resize(pitch * std::size_t(layout.rows));
    for (int y = 0; y < layout.rows; ++y) {
        const Bytes row = row_of(file, layout, y);
        std::uint8_t* out = image.mono.data() + std::size_t(y) * pitch;
        for (std::size_t x = 0; x < std::size_t(layout.width); ++x) {
            const unsigned index = index_at(row, x, 1);
            const std::optional<std::uint32_t> colour = table[index];
            if (!colour)
                return table.fault_of(index);
            if (base::nearer_white(*colour))
                base::set_bit_at(out, int(x), true);
        }
    }
    return image;
}

ReadResult<DecodedImage> decode_rgb(Bytes file, const Layout& layout, const ColourTable& table) {
    DecodedImage image{base::PixelFormat::Rgb32, layout.width, layout.rows, {}, {}};
    const std::size_t width = std::size_t(layout.width);
    image.rgb.resize(width * std::size_t(layout.rows));
    for (int y = 0; y < layout.rows; ++y) {
        const Bytes row = row_of(file, layout, y);
        std::uint32_t* out = image.rgb.data() + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::optional<std::uint32_t> colour = rgb_at(row, x, layout.bits, table);
            // Only indexed pixels can fail, so index_at can safely work out the index again for
            // the message.
            if (!colour)
                return table.fault_of(index_at(row, x, layout.bits));
            out[x] = *colour;
        }
    }
    return image;
}

} // namespace

// Looks at no more than the file header, so it can be called before the rest has arrived. The size
// is returned as announced, even if it is 0 or too large; announced_file does that comparison.
ReadResult<std::size_t> bmp_announced_size(Bytes file_header) {
    if (file_header.size() < bmp_file_header_size)
        return fault("fichier tronqué (" + str(file_header.size()) +
                     " octets, moins que l'en-tête de fichier de " + str(bmp_file_header_size) +
                     ")");
    if (file_header[0] != 'B' || file_header[1] != 'M')
        return fault("la signature n'est pas BM");
    return std::size_t(base::u32(file_header, at_file_size));
}

ReadResult<DecodedImage> decode_bmp(Bytes bytes) {
    const ReadResult<Bytes> file = announced_file(bytes);
    if (file.is_error())
        return file.error();
    const ReadResult<Layout> layout = read_layout(file.value());
    if (layout.is_error())
        return layout.error();
    // Built only now because its constructor reads the file at offsets that read_layout has
    // checked.
    const ColourTable table(file.value(), layout.value());
    return layout.value().bits == 1 ? decode_mono(file.value(), layout.value(), table)
                                    : decode_rgb(file.value(), layout.value(), table);
}

} // namespace vcl

// Checks the pictures A (the marble at sign on teal) and Fond (the paper background) as the
// program holds them: in the Picture.Data of panes A and Fond in the window's description
// built into the executable, which this test embeds by the same build step. Checked are the
// envelope around each BMP file, the file's exact layout, the teal key colour's regions, the
// figure's pixel classes and colour counts, and the paper's colour statistics. The bytes are
// parsed here on their own, not by the program's readers.

#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/resource.h"
#include "support/bmp_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using test_support::Rgb;

// Compared exactly, channel by channel: a pixel one step away from this colour belongs to the
// figure.
constexpr Rgb kTeal{0, 128, 128};
// Width and height of both pictures. Pixel indices are computed as y * kSide + x, which is valid
// only because Picture rejects other sizes.
constexpr int kSide = 192;

// Reads a little-endian number of at most 4 bytes, starting from its last, most significant byte.
// The bytes 36 B0 01 00 (hex) give 0x1B036, which is 110646. The checked at() throws if the field
// runs past the end.
std::uint32_t le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        v = (v << 8) | bytes.at(at + std::size_t(i));
    }
    return v;
}

// A pane's Picture.Data in the embedded description; empty if it is not there.
Bytes picture_data(const std::string& pane) {
    // Each way of failing records a test failure and returns no bytes, so callers need only look
    // at the size.
    const auto resource = vcl::find_resource("TFORM1");
    if (!resource) {
        ADD_FAILURE() << "no embedded description TFORM1";
        return {};
    }
    const auto form = vcl::read_form_text(*resource);
    if (form.is_error()) {
        ADD_FAILURE() << form.error().message;
        return {};
    }
    for (const auto& child : form.value().children) {
        // Only direct children of the form are searched. A child with the right name but no such
        // property is passed over like the others, and the search ends in the failure after the
        // loop.
        const auto* data = child.name == pane ? child.find_property("Picture.Data") : nullptr;
        if (!data)
            continue;
        const auto bytes = data->as_bytes();
        if (bytes.is_error()) {
            ADD_FAILURE() << bytes.error().message;
            return {};
        }
        return Bytes(bytes.value().begin(), bytes.value().end());
    }
    ADD_FAILURE() << pane << " has no Picture.Data";
    return {};
}

// The envelope: a length byte, the class name, a 4-byte length, then the BMP file.
constexpr std::string_view kClassName = "TBitmap";
// 1 + 7 + 4 = 12, so the BMP file starts at byte 12 of the property.
constexpr std::size_t kEnvelopeSize = 1 + kClassName.size() + 4;
// 54 bytes of headers plus 192 x 192 pixels of 3 bytes: 54 + 110592 = 110646.
constexpr std::uint32_t kFileSize = 110646;

// The BMP file inside a pane's picture data: what follows the envelope.
Bytes stored_bmp(const std::string& pane) {
    // Data too short for the envelope gives an empty result, as the begin iterator must not be
    // moved past the end.
    const Bytes data = picture_data(pane);
    if (data.size() < kEnvelopeSize)
        return {};
    return Bytes(data.begin() + std::ptrdiff_t(kEnvelopeSize), data.end());
}

// Pixels top row first, decoded from the bytes by the tests' own reader.
class Picture {
public:
    // A constructor cannot use the ASSERT macros, which return from the function. It records the
    // failure and leaves m_image empty instead, so each test must assert loaded() before reading
    // pixels.
    explicit Picture(const std::string& name) {
        std::string error;
        auto image = test_support::read_bmp(stored_bmp(name), &error);
        if (!image) {
            ADD_FAILURE() << name << ": " << error;
            return;
        }
        if (image->width() != kSide || image->height() != kSide) {
            ADD_FAILURE() << name << " is not a " << kSide << " x " << kSide << " picture";
            return;
        }
        m_image = std::move(*image);
    }

    bool loaded() const { return !m_image.empty(); }
    Rgb at(int x, int y) const { return m_image.at(x, y); }
    const std::vector<Rgb>& pixels() const { return m_image.pixels(); }

private:
    test_support::Image m_image;
};

// The box is inclusive and starts inside out, with left at 192 and right at -1, so that the first
// pixel sets all four sides through min and max.
struct Region {
    int size = 0;
    bool touches_edge = false;
    int left = kSide, top = kSide, right = -1, bottom = -1;
};

// 4-connected regions of the pixels for which `member` holds.
template <typename Member>
std::vector<Region> regions(const Picture& picture, Member member) {
    // Flood fill, breadth first. Regions come out in the order in which a row-by-row scan meets
    // their first pixel, and the list is empty if no pixel matches.
    std::vector<Region> found;
    std::vector<bool> seen(kSide * kSide, false);
    std::vector<int> queue;
    for (int start = 0; start < kSide * kSide; ++start) {
        if (seen[std::size_t(start)] || !member(picture.pixels()[std::size_t(start)])) {
            continue;
        }
        Region region;
        seen[std::size_t(start)] = true;
        queue.assign(1, start);
        // Walks by index because the queue grows inside the loop, which could invalidate
        // iterators.
        for (std::size_t next = 0; next < queue.size(); ++next) {
            // Index 195 is x = 3, y = 1, since 195 = 1 * 192 + 3.
            const int x = queue[next] % kSide;
            const int y = queue[next] / kSide;
            ++region.size;
            region.touches_edge |= x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
            region.top = std::min(region.top, y);
            region.bottom = std::max(region.bottom, y);
            const std::array<std::array<int, 2>, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
            for (const auto& [dx, dy] : steps) {
                const int nx = x + dx;
                const int ny = y + dy;
                const int n = ny * kSide + nx;
                // The range tests must come before `seen` is indexed. They also stop a step right
                // from x = 191 from landing on the first pixel of the next row.
                if (nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && !seen[std::size_t(n)] &&
                    member(picture.pixels()[std::size_t(n)])) {
                    // Marked when queued, not when visited; otherwise two neighbours could queue
                    // the same pixel and `size` would count it twice.
                    seen[std::size_t(n)] = true;
                    queue.push_back(n);
                }
            }
        }
        found.push_back(region);
    }
    return found;
}

// The number of entries is the number of distinct colours, and the counts add up to the number of
// pixels.
std::map<Rgb, int> colour_use(const Picture& picture) {
    std::map<Rgb, int> use;
    for (const Rgb c : picture.pixels()) {
        ++use[c];
    }
    return use;
}

// All three channels must be in the upper half. Teal fails on red, and it is no shadow either,
// because its green and blue are 128. Channel values from 64 to 127 fit neither class.
bool is_marble(Rgb c) {
    return c.r >= 128 && c.g >= 128 && c.b >= 128;
}
bool is_shadow(Rgb c) {
    return c.r < 64 && c.g < 64 && c.b < 64;
}

// The size is asserted before any byte is read, so the fixed offsets below stay in range. The name
// fills bytes 1 to 7 and the announced length bytes 8 to 11.
TEST(StoredPictures, EnvelopesHoldOneWholeBitmapFileEach) {
    for (const char* pane : {"A", "Fond"}) {
        const Bytes data = picture_data(pane);
        ASSERT_EQ(data.size(), kEnvelopeSize + kFileSize) << pane;
        EXPECT_EQ(data[0], kClassName.size()) << pane;
        EXPECT_EQ(std::string(data.begin() + 1, data.begin() + 1 + kClassName.size()), kClassName)
            << pane;
        EXPECT_EQ(le(data, 1 + kClassName.size(), 4), kFileSize) << pane << ": announced length";
    }
}

TEST(StoredPictures, HeadersDescribe192By192TrueColourWithoutPadding) {
    struct Field {
        std::size_t at;
        int size;
        std::uint32_t value;
        const char* name;
    };
    // Offset, width in bytes and value of each field after the "BM" signature. Pixels start at 54,
    // after a 14-byte file header and a 40-byte info header. A row takes 192 * 3 = 576 bytes,
    // already a multiple of 4, so the image size of 110592 includes no padding. 3780 pixels per
    // metre is about 96 per inch.
    const std::array<Field, 15> fields{{{2, 4, kFileSize, "file size"},
                                        {6, 2, 0, "reserved 1"},
                                        {8, 2, 0, "reserved 2"},
                                        {10, 4, 54, "pixel offset"},
                                        {14, 4, 40, "info header size"},
                                        {18, 4, 192, "width"},
                                        {22, 4, 192, "height (bottom row first)"},
                                        {26, 2, 1, "planes"},
                                        {28, 2, 24, "bits per pixel"},
                                        {30, 4, 0, "compression"},
                                        {34, 4, 110592, "image size"},
                                        {38, 4, 3780, "x pixels per metre"},
                                        {42, 4, 3780, "y pixels per metre"},
                                        {46, 4, 0, "colours used"},
                                        {50, 4, 0, "colours important"}}};
    for (const char* name : {"A", "Fond"}) {
        const auto bytes = stored_bmp(name);
        ASSERT_EQ(bytes.size(), kFileSize) << name;
        EXPECT_EQ(bytes[0], 'B') << name;
        EXPECT_EQ(bytes[1], 'M') << name;
        for (const Field& f : fields) {
            EXPECT_EQ(le(bytes, f.at, f.size), f.value) << name << ": " << f.name;
        }
    }
}

// The three region sizes cover the whole picture: 24422 + 847 + 11595 = 36864 = 192 * 192. A
// change to one therefore has to be matched in the others.
TEST(StoredPictures, AtSignTealSurroundsOneFigureWithOneEnclosedCounter) {
    const Picture a("A");
    ASSERT_TRUE(a.loaded());
    const std::array<std::array<int, 2>, 4> corners{
        {{0, 0}, {kSide - 1, 0}, {0, kSide - 1}, {kSide - 1, kSide - 1}}};
    for (const auto& [x, y] : corners) {
        EXPECT_EQ(a.at(x, y), kTeal) << "corner " << x << "," << y;
    }

    const auto teal = regions(a, [](Rgb c) { return c == kTeal; });
    ASSERT_EQ(teal.size(), 2u) << "teal must form the surround and the counter of the a";
    // The surround is picked by touching the edge, not by its place in the list. If both regions
    // or neither touch it, one of the two touches_edge checks below fails.
    const Region& surround = teal[0].touches_edge ? teal[0] : teal[1];
    const Region& counter = teal[0].touches_edge ? teal[1] : teal[0];
    EXPECT_TRUE(surround.touches_edge);
    EXPECT_TRUE(surround.left == 0 && surround.top == 0 && surround.right == kSide - 1 &&
                surround.bottom == kSide - 1);
    EXPECT_EQ(surround.size, 24422);
    EXPECT_FALSE(counter.touches_edge);
    EXPECT_EQ(counter.size, 847);
    // These are limits the box must stay within, not its exact sides.
    EXPECT_GE(counter.left, 82);
    EXPECT_LE(counter.right, 110);
    EXPECT_GE(counter.top, 69);
    EXPECT_LE(counter.bottom, 112);

    // Pieces that meet only at a corner would count as separate, since regions() does not step
    // diagonally.
    const auto figure = regions(a, [](Rgb c) { return c != kTeal; });
    ASSERT_EQ(figure.size(), 1u) << "the figure must be one 4-connected piece";
    EXPECT_EQ(figure[0].size, 11595);
    EXPECT_GE(figure[0].left, 16);
    EXPECT_LE(figure[0].right, 172);
    EXPECT_GE(figure[0].top, 20);
    EXPECT_LE(figure[0].bottom, 170);
}

TEST(StoredPictures, AtSignIsSharpMarbleWithAShadowToTheLowerRight) {
    const Picture a("A");
    ASSERT_TRUE(a.loaded());
    int marble = 0;
    int shadow = 0;
    std::map<Rgb, int> shadow_use;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgb c = a.at(x, y);
            if (c == kTeal) {
                continue;
            }
            // One channel at least 128 away from teal is enough. Marble passes on red alone. A
            // shadow pixel has red below 64, so it needs green or blue at exactly 0: (26, 13, 0)
            // passes through blue, while (26, 13, 1) would be 127 away and fail.
            const bool sharp = std::abs(c.r - kTeal.r) >= 128 || std::abs(c.g - kTeal.g) >= 128 ||
                               std::abs(c.b - kTeal.b) >= 128;
            EXPECT_TRUE(sharp) << "soft edge pixel at " << x << "," << y;
            EXPECT_TRUE(is_marble(c) || is_shadow(c))
                << "neither marble nor shadow at " << x << "," << y;
            marble += is_marble(c) ? 1 : 0;
            if (!is_shadow(c)) {
                continue;
            }
            ++shadow;
            ++shadow_use[c];
            // A drop shadow is cast by a stroke a few pixels up and to the left.
            bool cast = false;
            // Searches the 9 x 9 block ending at this pixel, straight up and straight left
            // included, and stops at the first marble pixel. The x >= dx and y >= dy tests keep
            // the lookup inside the picture.
            for (int dy = 0; dy <= 8 && !cast; ++dy) {
                for (int dx = 0; dx <= 8 && !cast; ++dx) {
                    cast = (dx != 0 || dy != 0) && x >= dx && y >= dy &&
                           is_marble(a.at(x - dx, y - dy));
                }
            }
            EXPECT_TRUE(cast) << "shadow at " << x << "," << y << " has no stroke above left";
        }
    }
    // Together 9024 + 2571 = 11595, the size of the figure in the region test.
    EXPECT_EQ(marble, 9024);
    EXPECT_EQ(shadow, 2571);
    // max_element on an empty map returns end(), which must not be dereferenced below.
    ASSERT_FALSE(shadow_use.empty());
    const Rgb mode = std::max_element(shadow_use.begin(), shadow_use.end(), [](auto& p, auto& q) {
                         return p.second < q.second;
                     })->first;
    EXPECT_TRUE(mode == (Rgb{26, 13, 0}) || mode == (Rgb{27, 13, 0}))
        << "commonest shadow colour " << mode;

    // Counts colours over the whole picture, so teal is one of the 476.
    const auto use = colour_use(a);
    EXPECT_EQ(use.count(Rgb{0, 0, 0}), 0u) << "no pixel may be pure black";
    EXPECT_EQ(use.size(), 476u);
}

TEST(StoredPictures, PaperIsVariedBrownWithFixedCorners) {
    const Picture fond("Fond");
    ASSERT_TRUE(fond.loaded());
    // Each row is x, y, then red, green and blue, kept as int so that one array type holds both
    // positions and channels.
    const std::array<std::array<int, 5>, 4> corners{{{0, 0, 188, 154, 116},
                                                     {kSide - 1, 0, 189, 154, 116},
                                                     {0, kSide - 1, 155, 121, 86},
                                                     {kSide - 1, kSide - 1, 180, 145, 107}}};
    for (const auto& [x, y, r, g, b] : corners) {
        EXPECT_EQ(fond.at(x, y), (Rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}))
            << "corner " << x << "," << y;
    }

    const auto use = colour_use(fond);
    EXPECT_EQ(use.size(), 3718u);
    EXPECT_EQ(use.count(kTeal), 0u);
    // Brown here means red >= green >= blue for each colour. The cap of 146 pixels out of 36864
    // keeps a single colour from dominating.
    for (const auto& [c, n] : use) {
        EXPECT_TRUE(c.r >= c.g && c.g >= c.b) << c;
        EXPECT_LE(n, 146) << "colour " << c;
    }

    // No flat patches: no 3 x 3 block is a single colour.
    int flat = 0;
    // Block corners run from 0 to 189 in both directions, so the last block ends at pixel 191.
    for (int y = 0; y + 3 <= kSide; ++y) {
        for (int x = 0; x + 3 <= kSide; ++x) {
            bool same = true;
            for (int i = 0; i < 9 && same; ++i) {
                // `i` numbers the block's pixels row by row: i = 5 is column 2, row 1.
                same = fond.at(x + i % 3, y + i / 3) == fond.at(x, y);
            }
            flat += same ? 1 : 0;
        }
    }
    EXPECT_EQ(flat, 0);
}

} // namespace

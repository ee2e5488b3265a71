// The bit-block transfers: BitBlt, StretchBlt, PatBlt and FillRect. Each translates its
// rectangles to device coordinates and clips them, picks the row loop of its raster operation
// and format pair once, then walks the rows. Only destination pixels whose source pixel lies
// inside the source bitmap are touched; the source context's own clip plays no part.

#include "bitmap.h"
#include "brush.h"
#include "colour.h"
#include "device_context.h"
#include "raster_op.h"
#include "rows.h"
#include "transfer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstring>

namespace gdi::detail {
namespace {

// Pixels converted at a time into a buffer on the stack; a multiple of 8, so that a 1-bit
// destination's bit offset is the same in every chunk of a row.
constexpr int chunk = 512;

// Stretched transfers compute (2i + 1) × length in 64 bits; sides this long or longer fail.
constexpr std::int64_t max_stretch_length = std::int64_t(1) << 30;

// One axis of a transfer: destination pixel dst0 + i reads source pixel source_of(i), the one
// nearest its centre, src0 + floor((i + 1/2) × src_len / dst_len); for equal lengths, src0 + i.
struct Axis {
    std::int64_t dst0;
    std::int64_t dst_len;
    std::int64_t src0;
    std::int64_t src_len;

    [[nodiscard]] std::int64_t source_of(std::int64_t i) const {
        if (src_len == dst_len)
            return src0 + i;
        return src0 + (2 * i + 1) * src_len / (2 * dst_len);
    }
    [[nodiscard]] int source_at(std::int64_t dst) const { return int(source_of(dst - dst0)); }
};

// The destination pixels [first, last) of an axis, in device coordinates, that lie inside
// [lo, hi) and read a source pixel inside [0, src_size). source_of() never decreases, so the
// pixels with a source inside are one run, found by binary search.
std::pair<std::int64_t, std::int64_t> clip_axis(const Axis& axis, std::int64_t lo, std::int64_t hi,
                                                std::int64_t src_size) {
    const auto first_where = [&](auto holds) {
        std::int64_t low = 0;
        std::int64_t high = axis.dst_len;
        while (low < high) {
            const std::int64_t mid = low + (high - low) / 2;
            if (holds(mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    const std::int64_t from = first_where([&](std::int64_t i) { return axis.source_of(i) >= 0; });
    const std::int64_t to =
        first_where([&](std::int64_t i) { return axis.source_of(i) >= src_size; });
    return {std::max(lo, axis.dst0 + from), std::min(hi, axis.dst0 + to)};
}

struct Transfer {
    PixelView dst;    // where the new pixels go
    PixelView dst_in; // the destination's old pixels: dst itself, or those a copy still shares
    PixelView src;
    Box area; // destination pixels, device coordinates: clipped, inside dst, not empty
    Axis x_axis;
    Axis y_axis;
    std::uint8_t table;
    std::uint32_t pattern;
    std::uint32_t key;  // colour to 1-bit: the source pixel that gives 1
    std::uint32_t zero; // 1-bit to colour: the destination pixels for 0 and 1
    std::uint32_t one;

    [[nodiscard]] int left() const { return int(area.left); }
    [[nodiscard]] int width() const { return int(area.width()); }
    // For transfers at 1:1, the source offset of every pixel.
    [[nodiscard]] int src_dx() const { return int(x_axis.src0 - x_axis.dst0); }
    [[nodiscard]] int src_dy() const { return int(y_axis.src0 - y_axis.dst0); }
    [[nodiscard]] bool one_bitmap() const { return dst.data == src.data; }
};

// Calls row(y) for each row of the area, bottom up when the source lies above within the same
// bitmap, so that no source row is overwritten before it is read.
template <class Row>
void for_each_row(const Transfer& t, Row row) {
    if (t.one_bitmap() && t.src_dy() < 0) {
        for (auto y = int(t.area.bottom) - 1; y >= int(t.area.top); --y)
            row(y);
    } else {
        for (auto y = int(t.area.top); y < int(t.area.bottom); ++y)
            row(y);
    }
}

// Within one row of one bitmap, a source overlapping from the left would be overwritten
// before it is read; such rows go through a buffer, a chunk at a time from the right.
bool needs_buffer(const Transfer& t) {
    return t.one_bitmap() && t.src_dy() == 0 && t.src_dx() < 0 && -t.src_dx() < t.width();
}

// Whole rows of two bitmaps whose rows follow each other without padding are one long row.
bool rows_are_contiguous(const Transfer& t) {
    const auto packed = [](const PixelView& v) {
        return v.format == PixelFormat::Mono1 ? v.pitch * 8 == v.width : v.pitch == v.width * 4;
    };
    return !t.one_bitmap() && t.left() == 0 && t.src_dx() == 0 && t.width() == t.dst.width &&
           t.width() == t.src.width && packed(t.dst) && packed(t.src) &&
           std::int64_t(t.width()) * t.area.height() <= INT_MAX;
}

// The transfer as one row, when its rows are contiguous in both bitmaps.
Transfer as_one_row(const Transfer& t) {
    Transfer row = t;
    const auto length = std::int64_t(t.width()) * t.area.height();
    const auto flatten = [&](PixelView v, std::int64_t top) {
        v.data = v.row(int(top));
        v.width = int(length);
        v.height = 1;
        v.pitch *= t.area.height();
        return v;
    };
    row.dst = flatten(t.dst, t.area.top);
    row.dst_in = flatten(t.dst_in, t.area.top);
    row.src = flatten(t.src, t.area.top + t.src_dy());
    row.area = Box{0, 0, length, 1};
    row.x_axis = {0, length, 0, length};
    row.y_axis = {0, 1, 0, 1};
    return row;
}

void blit_rgb32(const Transfer& t) {
    const RowOp32 op = row_op32(t.table, t.pattern);
    const int x = t.left();
    const int width = t.width();
    const int src_x = x + t.src_dx();
    const bool buffered = needs_buffer(t);
    for_each_row(t, [&](int y) {
        std::uint32_t* dst = t.dst.row32(y) + x;
        const std::uint32_t* in = t.dst_in.row32(y) + x;
        const std::uint32_t* src = t.src.row32(y + t.src_dy()) + src_x;
        if (!buffered) {
            op(dst, in, src, width);
            return;
        }
        std::array<std::uint32_t, chunk> buffer;
        for (int end = width; end > 0; end -= chunk) {
            const int n = std::min(chunk, end);
            std::memcpy(buffer.data(), src + end - n, std::size_t(n) * sizeof buffer[0]);
            op(dst + end - n, buffer.data(), n);
        }
    });
}

void blit_mono1(const Transfer& t) {
    const RowOp1 op = row_op1(t.table, std::uint8_t(t.pattern));
    const int x = t.left();
    const int width = t.width();
    const int src_x = x + t.src_dx();
    const bool buffered = needs_buffer(t);
    for_each_row(t, [&](int y) {
        std::uint8_t* dst = t.dst.row(y);
        const std::uint8_t* src = t.src.row(y + t.src_dy());
        if (!buffered) {
            op(dst, t.dst_in.row(y), x, src, src_x, width);
            return;
        }
        std::array<std::uint8_t, chunk / 8 + 1> buffer;
        for (int end = width; end > 0; end -= chunk) {
            const int n = std::min(chunk, end);
            const int from = src_x + end - n;
            const int bytes = ((from + n - 1) >> 3) - (from >> 3) + 1;
            std::memcpy(buffer.data(), src + (from >> 3), std::size_t(bytes));
            op(dst, x + end - n, buffer.data(), from & 7, n);
        }
    });
}

// The conversions write each row straight into the destination, the source converted on
// the way.
void blit_rgb32_to_mono1(const Transfer& t) {
    const RowOpPack op = row_op_pack(t.table, std::uint8_t(t.pattern));
    const int x = t.left();
    const int width = t.width();
    const int src_x = x + t.src_dx();
    for_each_row(t, [&](int y) {
        op(t.dst.row(y), t.dst_in.row(y), x, t.src.row32(y + t.src_dy()) + src_x, t.key, width);
    });
}

void blit_mono1_to_rgb32(const Transfer& t) {
    const RowOpExpand op = row_op_expand(t.table, t.pattern, t.zero, t.one);
    const int x = t.left();
    const int width = t.width();
    const int src_x = x + t.src_dx();
    for_each_row(t, [&](int y) {
        op(t.dst.row32(y) + x, t.dst_in.row32(y) + x, t.src.row(y + t.src_dy()), src_x, width);
    });
}

// Stretched transfers read each source pixel through the axes' mapping and convert it into a
// buffer in the destination's format; the row loop then does the rest. Within one bitmap, an
// overlapping stretched transfer reads pixels in no promised order.
template <PixelFormat From, PixelFormat To>
void stretch(const Transfer& t) {
    const auto source_pixel = [&](const std::uint8_t* row, int x) -> std::uint32_t {
        std::uint32_t pixel = 0;
        if constexpr (From == PixelFormat::Rgb32)
            std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
        else
            pixel = bit_at(row, x);
        if constexpr (From == To)
            return pixel;
        else if constexpr (To == PixelFormat::Mono1)
            return pixel == t.key;
        else
            return pixel ? t.one : t.zero;
    };
    const int x = t.left();
    const int width = t.width();
    const RowOp32 colour_op = row_op32(t.table, t.pattern);
    const RowOp1 mono_op = row_op1(t.table, std::uint8_t(t.pattern));
    for (auto y = int(t.area.top); y < int(t.area.bottom); ++y) {
        const std::uint8_t* src = t.src.row(t.y_axis.source_at(y));
        for (int k = 0; k < width; k += chunk) {
            const int n = std::min(chunk, width - k);
            if constexpr (To == PixelFormat::Rgb32) {
                std::array<std::uint32_t, chunk> pixels;
                for (int i = 0; i < n; ++i)
                    pixels[std::size_t(i)] = source_pixel(src, t.x_axis.source_at(x + k + i));
                colour_op(t.dst.row32(y) + x + k, pixels.data(), n);
            } else {
                std::array<std::uint8_t, chunk / 8 + 1> bits{};
                const int bit = (x + k) & 7;
                for (int i = 0; i < n; ++i)
                    set_bit_at(bits.data(), bit + i,
                               source_pixel(src, t.x_axis.source_at(x + k + i)));
                mono_op(t.dst.row(y), x + k, bits.data(), bit, n);
            }
        }
    }
}

void run(const Transfer& t) {
    using enum PixelFormat;
    const bool one_to_one =
        t.x_axis.src_len == t.x_axis.dst_len && t.y_axis.src_len == t.y_axis.dst_len;
    const bool mono_src = t.src.format == Mono1;
    const bool mono_dst = t.dst.format == Mono1;
    if (one_to_one) {
        if (rows_are_contiguous(t) && t.area.height() > 1) {
            run(as_one_row(t));
            return;
        }
        if (mono_src == mono_dst)
            mono_dst ? blit_mono1(t) : blit_rgb32(t);
        else
            mono_dst ? blit_rgb32_to_mono1(t) : blit_mono1_to_rgb32(t);
    } else if (mono_src) {
        mono_dst ? stretch<Mono1, Mono1>(t) : stretch<Mono1, Rgb32>(t);
    } else {
        mono_dst ? stretch<Rgb32, Mono1>(t) : stretch<Rgb32, Rgb32>(t);
    }
}

// Whether the box is every pixel of the view, so that a transfer over it writes them all.
bool covers(const Box& area, const PixelView& pixels) {
    return area.left == 0 && area.top == 0 && area.right == pixels.width &&
           area.bottom == pixels.height;
}

// The selected brush as the pattern of a transfer onto the target; nullopt for the null brush.
std::optional<std::uint32_t> pattern_of(const Target& target) {
    const Brush* brush = find<Brush>(target.state->brush);
    assert(brush); // held by the state
    return brush->pattern(target.pixels.format);
}

BOOL transfer(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
              int src_width, int src_height, DWORD rop) {
    const std::uint8_t table = truth_table(rop);
    const std::optional<Target> dst = source_of(dest);
    if (!dst || width < 0 || height < 0 || src_width < 0 || src_height < 0)
        return FALSE;
    std::uint32_t pattern = 0;
    if (uses_pattern(table)) {
        const std::optional<std::uint32_t> brush = pattern_of(*dst);
        if (!brush)
            return TRUE; // the null brush paints nothing
        pattern = *brush;
    }
    const std::int64_t left = x + dst->origin_x;
    const std::int64_t top = y + dst->origin_y;
    if (!uses_source(table)) {
        const Box area = Box::sized(left, top, width, height).intersected(dst->clip);
        if (!area.empty())
            paint_box(dst->bitmap->pixels_to_write(), area, table, pattern);
        return TRUE;
    }

    const std::optional<Target> source = source_of(src);
    if (!source)
        return FALSE;
    const bool stretched = width != src_width || height != src_height;
    if (stretched && std::max({width, height, src_width, src_height}) >= max_stretch_length)
        return FALSE;
    if (src_width == 0 || src_height == 0)
        return TRUE;
    const Axis x_axis{left, width, src_x + source->origin_x, src_width};
    const Axis y_axis{top, height, src_y + source->origin_y, src_height};
    const auto [x0, x1] = clip_axis(x_axis, dst->clip.left, dst->clip.right, source->pixels.width);
    const auto [y0, y1] = clip_axis(y_axis, dst->clip.top, dst->clip.bottom, source->pixels.height);
    const Box area{x0, y0, x1, y1};
    if (area.empty())
        return TRUE;
    Bitmap& written = *dst->bitmap;
    const bool replaces_all = !stretched && covers(area, dst->pixels);
    const PixelView in = replaces_all ? written.start_replacing() : written.pixels_to_write();
    // Read after the destination is ready: a copy pending on it has taken pixels of its own.
    const PixelView src_pixels = source->bitmap->pixels();
    run(Transfer{.dst = replaces_all ? written.pixels_written() : in,
                 .dst_in = in,
                 .src = src_pixels,
                 .area = area,
                 .x_axis = x_axis,
                 .y_axis = y_axis,
                 .table = table,
                 .pattern = pattern,
                 .key = pixel_from_colorref(source->state->bk_colour),
                 .zero = pixel_from_colorref(dst->state->text_colour),
                 .one = pixel_from_colorref(dst->state->bk_colour)});
    if (replaces_all)
        written.finish_replacing();
    return TRUE;
}

} // namespace

void paint_box(const PixelView& pixels, const Box& box, std::uint8_t table, std::uint32_t pattern) {
    assert(!box.empty() &&
           box.intersected(Box{0, 0, pixels.width, pixels.height}).width() == box.width());
    const auto x = int(box.left);
    const auto width = int(box.width());
    if (pixels.format == PixelFormat::Rgb32) {
        const RowOp32 op = row_op32(table, pattern);
        for (auto y = int(box.top); y < int(box.bottom); ++y) {
            std::uint32_t* row = pixels.row32(y) + x;
            op(row, row, width);
        }
    } else {
        const RowOp1 op = row_op1(table, std::uint8_t(pattern));
        for (auto y = int(box.top); y < int(box.bottom); ++y)
            op(pixels.row(y), x, pixels.row(y), x, width);
    }
}

} // namespace gdi::detail

using namespace gdi::detail;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
            DWORD rop) {
    return transfer(dest, x, y, width, height, src, src_x, src_y, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                int src_width, int src_height, DWORD rop) {
    return transfer(dest, x, y, width, height, src, src_x, src_y, src_width, src_height, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (uses_source(truth_table(rop)))
        return FALSE;
    return transfer(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush_handle) {
    const std::optional<Target> target = target_of(dc);
    const Brush* brush = find<Brush>(brush_handle);
    if (!target || !rect || !brush)
        return 0;
    const std::optional<std::uint32_t> pattern = brush->pattern(target->pixels.format);
    const Box area =
        Box::from(*rect).translated(target->origin_x, target->origin_y).intersected(target->clip);
    if (pattern && !area.empty())
        paint_box(target->pixels, area, truth_table(PATCOPY), *pattern);
    return 1;
}

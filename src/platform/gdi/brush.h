#pragma once

// A solid brush, or the null brush, which paints nothing.

#include "colour.h"
#include "handle_table.h"

#include <optional>

namespace gdi::detail {

class Brush final : public Object {
public:
    static constexpr ObjectKind kind = ObjectKind::Brush;

    explicit Brush(std::optional<COLORREF> colour) : m_colour(colour) {}

    // The brush as the pattern word of a transfer onto the format: the pixel repeated, or
    // 0x00/0xFF for a 1-bit destination; nullopt for the null brush.
    [[nodiscard]] std::optional<std::uint32_t> pattern(PixelFormat format) const {
        if (!m_colour)
            return std::nullopt;
        const std::uint32_t pixel = pixel_in(format, *m_colour);
        return format == PixelFormat::Mono1 ? (pixel ? 0xFFu : 0x00u) : pixel;
    }

    std::optional<COLORREF> m_colour;
};

} // namespace gdi::detail

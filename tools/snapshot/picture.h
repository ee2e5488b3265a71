#pragma once

// A snapshot's pixels: rows top first, each pixel 0x00RRGGBB, the layout a PNG row takes.

#include "platform/ui/geometry.h"

#include <cstdint>
#include <vector>

namespace snapshot {

class Picture {
public:
    explicit Picture(ui::Size);

    [[nodiscard]] ui::Size size() const { return m_size; }
    [[nodiscard]] int width() const { return m_size.width; }
    [[nodiscard]] int height() const { return m_size.height; }
    [[nodiscard]] const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

    // Both assert that the point lies in the picture.
    [[nodiscard]] std::uint32_t at(ui::Point) const;
    void set(ui::Point, std::uint32_t pixel);

    // The part inside `rect`, which must lie within the picture (asserted).
    [[nodiscard]] Picture cropped(const ui::Rect& rect) const;
    // Every pixel repeated `factor` times across and down, so that single pixels stay sharp.
    [[nodiscard]] Picture zoomed(int factor) const;

private:
    [[nodiscard]] std::size_t index(ui::Point) const;

    ui::Size m_size;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace snapshot

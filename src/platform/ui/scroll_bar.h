#pragma once

// One scroll bar: an arrow button at each end, the track between them and the thumb in the
// track, whose length and place show which part of the content is in view. The bar holds
// its geometry and value and draws itself; what a press does is ScrollBars' business.
//
// Lengths along the bar: `content` is the whole extent, `page` the part in view, and the value
// the first pixel in view, from 0 to content - page.

#include "geometry.h"
#include "metrics.h"
#include "platform/gdi/gdi.h"

#include <cstdint>

namespace ui {

enum class Orientation : std::uint8_t { Horizontal, Vertical };

class ScrollBar {
public:
    enum class Part : std::uint8_t { None, LineBack, PageBack, Thumb, PageForward, LineForward };

    // Sized by the metrics: its thickness, arrows, thumb and lines.
    ScrollBar(Orientation orientation, const Metrics& metrics)
        : m_orientation(orientation), m_metrics(metrics) {}

    [[nodiscard]] int thickness() const { return m_metrics.scroll_bar; }

    [[nodiscard]] Orientation orientation() const { return m_orientation; }
    [[nodiscard]] const Rect& rect() const { return m_rect; }
    void set_rect(const Rect& rect) { m_rect = rect; }
    void set_range(int content, int page);

    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] int max_value() const;
    [[nodiscard]] int page() const { return m_page; }
    // Clamped into 0 to max_value().
    void set_value(int);

    [[nodiscard]] Part part_at(Point) const;
    [[nodiscard]] Rect part_rect(Part) const;
    // The coordinate of a point along the bar.
    [[nodiscard]] int along(Point p) const {
        return m_orientation == Orientation::Vertical ? p.y : p.x;
    }
    // The value that puts the thumb's leading edge at `thumb_start` along the bar.
    [[nodiscard]] int value_for_thumb_at(int thumb_start) const;

    void paint(HDC, Part pressed) const;

private:
    struct Span {
        int start = 0;
        int length = 0;
    };
    [[nodiscard]] Span whole() const;
    [[nodiscard]] int arrow_length() const;
    [[nodiscard]] Span track() const;
    [[nodiscard]] Span thumb() const;
    [[nodiscard]] Rect rect_of(Span) const;

    Orientation m_orientation;
    Metrics m_metrics;
    Rect m_rect;
    int m_content = 0;
    int m_page = 0;
    int m_value = 0;
};

} // namespace ui

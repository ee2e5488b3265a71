/*
 * Works out where the parts of a scroll bar lie, converts between its value and the thumb's
 * position, and draws it. Positions are computed as spans along the bar: whole() loses an arrow at
 * each end to become track(), thumb() is placed within that, and rect_of() turns a span back into
 * a rectangle. No part's place is stored, so painting and hit testing both follow the current
 * rectangle, range and value through part_rect().
 */
#include "scroll_bar.h"

#include "drawing.h"
#include "platform/gdi/system_colours.h"

#include <algorithm>

namespace ui {
namespace {

enum class Direction : std::uint8_t { Up, Down, Left, Right };

// A solid triangle pointing in `direction`, centred in the button: rows of 1, 3, 5 and 7
// pixels at the classic 17-pixel size, as many more as the density gives larger buttons, and
// fewer on smaller buttons.
void draw_arrow_glyph(HDC dc, const Rect& button, Direction direction, COLORREF colour,
                      int max_rows) {
    const int rows = std::clamp(std::min(button.width, button.height) / 4, 1, max_rows);
    const Point c = button.center();
    for (int i = 0; i < rows; ++i) {
        const int half = i; // row i spans 2i + 1 pixels
        // Centres the rows on c. Four rows get offsets -2, -1, 0 and 1, so an Up arrow has its
        // one-pixel tip two pixels above the centre; Down and Right subtract the offset to put the
        // tip on the other side.
        const int offset = i - rows / 2;
        switch (direction) {
        case Direction::Up:
            fill_rect(dc, {c.x - half, c.y + offset, 2 * half + 1, 1}, colour);
            break;
        case Direction::Down:
            fill_rect(dc, {c.x - half, c.y - offset, 2 * half + 1, 1}, colour);
            break;
        case Direction::Left:
            fill_rect(dc, {c.x + offset, c.y - half, 1, 2 * half + 1}, colour);
            break;
        case Direction::Right:
            fill_rect(dc, {c.x - offset, c.y - half, 1, 2 * half + 1}, colour);
            break;
        }
    }
}

void draw_button(HDC dc, const Rect& r, Direction direction, bool pressed, const Metrics& m) {
    fill_rect(dc, r, GetSysColor(COLOR_BTNFACE));
    draw_bevel(dc, r, pressed ? Bevel::Pushed : Bevel::Raised, m.line);
    // A pressed button's glyph moves down and right by a line, as if pushed in.
    const Rect glyph = pressed ? r.translated({m.line, m.line}) : r;
    draw_arrow_glyph(dc, glyph, direction, GetSysColor(COLOR_BTNTEXT), m.arrow_glyph);
}

} // namespace

void ScrollBar::set_range(int content, int page) {
    m_content = std::max(content, 0);
    m_page = std::max(page, 0);
    // Clamps the old value into the new range: with a page of 200, content shrinking from 500 to
    // 300 turns a value of 250 into 100.
    set_value(m_value);
}

int ScrollBar::max_value() const {
    return std::max(m_content - m_page, 0);
}

void ScrollBar::set_value(int value) {
    m_value = std::clamp(value, 0, max_value());
}

ScrollBar::Span ScrollBar::whole() const {
    return m_orientation == Orientation::Vertical ? Span{m_rect.y, m_rect.height}
                                                  : Span{m_rect.x, m_rect.width};
}

// A bar too short for two full arrow buttons splits its length between them.
int ScrollBar::arrow_length() const {
    return std::min(thickness(), whole().length / 2);
}

ScrollBar::Span ScrollBar::track() const {
    const Span bar = whole();
    const int arrow = arrow_length();
    // An arrow is at most half the bar, so the track never gets a negative length: a bar 21 long
    // with a thickness of 17 has arrows of 10 and a track of 1.
    return {bar.start + arrow, bar.length - 2 * arrow};
}

// No thumb when everything is in view or the track has no room for one.
ScrollBar::Span ScrollBar::thumb() const {
    const Span t = track();
    const int min_length = m_metrics.min_thumb;
    // Past this check content exceeds page, so neither division below is by zero, and min_length
    // fits the track, as std::clamp requires of its bounds.
    if (max_value() == 0 || t.length < min_length)
        return {t.start, 0};
    const int length =
        std::clamp(int(std::int64_t(t.length) * m_page / m_content), min_length, t.length);
    // A track of 200 showing a page of 100 out of 400 has a thumb of 50 (if min_thumb allows) and
    // a travel of 150; a value of 150 out of 300 then starts it 75 into the track. The products
    // are 64-bit because long content could overflow an int.
    const int travel = t.length - length;
    return {t.start + int(std::int64_t(travel) * m_value / max_value()), length};
}

Rect ScrollBar::rect_of(Span span) const {
    return m_orientation == Orientation::Vertical
               ? Rect{m_rect.x, span.start, m_rect.width, span.length}
               : Rect{span.start, m_rect.y, span.length, m_rect.height};
}

Rect ScrollBar::part_rect(Part part) const {
    const Span bar = whole();
    const Span t = track();
    const Span th = thumb();
    const int arrow = arrow_length();
    switch (part) {
    case Part::None:
        return {};
    case Part::LineBack:
        return rect_of({bar.start, arrow});
    case Part::LineForward:
        return rect_of({t.start + t.length, arrow});
    case Part::Thumb:
        return th.length ? rect_of(th) : Rect{};
    // Without a thumb there is nothing to page around, so both page parts are empty and a press on
    // the bare track hits no part.
    case Part::PageBack:
        return th.length ? rect_of({t.start, th.start - t.start}) : Rect{};
    case Part::PageForward:
        return th.length
                   ? rect_of({th.start + th.length, t.start + t.length - th.start - th.length})
                   : Rect{};
    }
    return {};
}

ScrollBar::Part ScrollBar::part_at(Point p) const {
    if (!m_rect.contains(p))
        return Part::None;
    for (Part part :
         {Part::LineBack, Part::LineForward, Part::Thumb, Part::PageBack, Part::PageForward}) {
        if (part_rect(part).contains(p))
            return part;
    }
    return Part::None;
}

int ScrollBar::value_for_thumb_at(int thumb_start) const {
    const Span t = track();
    const int travel = t.length - thumb().length;
    // With no travel the thumb's place says nothing about the value, so it stays; the division
    // below also relies on this.
    if (travel <= 0)
        return m_value;
    // Holds a drag to the ends of the track. With a travel of 150 and a max_value() of 299, a move
    // of 50 gives (14950 + 75) / 150 = 100, where plain division would give 99.
    const std::int64_t moved = std::clamp(thumb_start - t.start, 0, travel);
    // Rounded to the nearest value, so a thumb put back where it was gives the same value.
    return int((moved * max_value() + travel / 2) / travel);
}

void ScrollBar::paint(HDC dc, Part pressed) const {
    const bool vertical = m_orientation == Orientation::Vertical;
    fill_rect(dc, m_rect, GetSysColor(COLOR_SCROLLBAR));
    // A page part at rest is just the background already filled; only the held one is painted over
    // it.
    for (Part page : {Part::PageBack, Part::PageForward}) {
        if (pressed == page)
            fill_rect(dc, part_rect(page), GetSysColor(COLOR_3DDKSHADOW));
    }
    draw_button(dc, part_rect(Part::LineBack), vertical ? Direction::Up : Direction::Left,
                pressed == Part::LineBack, m_metrics);
    draw_button(dc, part_rect(Part::LineForward), vertical ? Direction::Down : Direction::Right,
                pressed == Part::LineForward, m_metrics);
    const Rect th = part_rect(Part::Thumb);
    if (!th.is_empty()) {
        fill_rect(dc, th, GetSysColor(COLOR_BTNFACE));
        // The thumb looks raised even while it is being dragged.
        draw_bevel(dc, th, Bevel::Raised, m_metrics.line);
    }
}

} // namespace ui

/*
 * Lays out a window's two scroll bars and turns presses, drags, timer calls and wheel turns into a
 * scroll offset. Input moves the offset through scroll_to(), which clamps it and calls back only
 * when it changed; layout() can change it too, but without calling on_scroll. A press lives in
 * m_pressed and m_pressed_bar until the left button's release, cancel_tracking() or a layout that
 * hides its bar. Meanwhile each repeat() asks for the next, so stepping goes on only if
 * on_repeat_timer is served.
 */
#include "scroll_bars.h"

#include "drawing.h"
#include "platform/gdi/system_colours.h"

namespace ui {

void ScrollBars::layout(Size client, Size extent) {
    const int t = m_metrics.scroll_bar;
    bool horizontal = false;
    bool vertical = false;
    // Two rounds settle it: a bar can only make the other one necessary, never unnecessary.
    for (int round = 0; round < 2; ++round) {
        // Take a client of 100 by 100, bars 16 thick and an extent of 90 by 120. The first round
        // finds only the vertical bar necessary; the second sees 90 > 84 and adds the horizontal
        // one.
        horizontal = extent.width > client.width - (vertical ? t : 0);
        vertical = extent.height > client.height - (horizontal ? t : 0);
    }
    m_view = {0, 0, std::max(client.width - (vertical ? t : 0), 0),
              std::max(client.height - (horizontal ? t : 0), 0)};
    m_horizontal.set_rect(horizontal ? Rect{0, m_view.bottom(), m_view.width, t} : Rect{});
    m_vertical.set_rect(vertical ? Rect{m_view.right(), 0, t, m_view.height} : Rect{});
    m_corner = horizontal && vertical ? Rect{m_view.right(), m_view.bottom(), t, t} : Rect{};
    // A hidden bar gets a content of 0, which clamps its value to 0, so no old shift is left in
    // offset().
    m_horizontal.set_range(horizontal ? extent.width : 0, m_view.width);
    m_vertical.set_range(vertical ? extent.height : 0, m_view.height);
    // Without this, repeat() would keep renewing its timer for a bar that is gone until the button
    // came up.
    if (m_pressed != ScrollBar::Part::None && !is_shown(m_pressed_bar)) {
        m_pressed = ScrollBar::Part::None;
        ask_for_repeat(std::nullopt);
    }
}

Point ScrollBars::offset() const {
    return {m_horizontal.value(), m_vertical.value()};
}

void ScrollBars::scroll_to(Point offset) {
    const Point before = this->offset();
    m_horizontal.set_value(offset.x);
    m_vertical.set_value(offset.y);
    // Compared after clamping, so pushing on at an end of the range calls nothing back.
    if (this->offset() == before)
        return;
    if (on_damage) {
        on_damage(m_horizontal.rect());
        on_damage(m_vertical.rect());
    }
    if (on_scroll)
        on_scroll();
}

void ScrollBars::set_value(ScrollBar& bar, int value) {
    const Point now = offset();
    scroll_to(bar.orientation() == Orientation::Vertical ? Point{now.x, value}
                                                         : Point{value, now.y});
}

void ScrollBars::step(ScrollBar& bar, int delta) {
    set_value(bar, bar.value() + delta);
}

void ScrollBars::damage_pressed() {
    if (on_damage && m_pressed != ScrollBar::Part::None)
        on_damage(bar(m_pressed_bar).rect());
}

void ScrollBars::press(ScrollBar& bar, Point p) {
    using Part = ScrollBar::Part;
    const Part part = bar.part_at(p);
    if (part == Part::None)
        return;
    m_pressed_bar = bar.orientation();
    m_pressed = part;
    m_pointer = p;
    damage_pressed();
    if (part == Part::Thumb) {
        // Remembers how far into the thumb it was taken, so it does not jump to the pointer. Taken
        // at 130 with the thumb at 120, the grab is 10, and a move to 150 puts the thumb's edge at
        // 140.
        m_grab = bar.along(p) - bar.along(bar.part_rect(Part::Thumb).origin());
        return;
    }
    step_pressed(bar);
    ask_for_repeat(repeat_delay);
}

void ScrollBars::step_pressed(ScrollBar& bar) {
    using Part = ScrollBar::Part;
    // Also the least a page step can be: a view of 200 pages by 180, while a tiny view still moves
    // by a line.
    const int line = m_metrics.scroll_line;
    // A page is nine tenths of the view, so a strip of what was in view stays in view.
    const int page = std::max(bar.page() * 9 / 10, line);
    switch (m_pressed) {
    case Part::LineBack:
        return step(bar, -line);
    case Part::LineForward:
        return step(bar, line);
    case Part::PageBack:
        return step(bar, -page);
    case Part::PageForward:
        return step(bar, page);
    case Part::Thumb:
    case Part::None:
        return;
    }
}

void ScrollBars::repeat() {
    if (m_pressed == ScrollBar::Part::None || m_pressed == ScrollBar::Part::Thumb)
        return;
    ScrollBar& held = bar(m_pressed_bar);
    if (held.part_at(m_pointer) == m_pressed)
        step_pressed(held);
    // Going on while the pointer is off the part: it steps again once back on it.
    ask_for_repeat(repeat_interval);
}

void ScrollBars::ask_for_repeat(std::optional<std::chrono::milliseconds> delay) {
    if (on_repeat_timer)
        on_repeat_timer(delay);
}

bool ScrollBars::mouse_event(const MouseEvent& event) {
    const Point p = event.position();
    // The corner counts as the bars' own, so a press there is consumed though neither bar answers
    // it.
    const bool on_bars =
        m_horizontal.rect().contains(p) || m_vertical.rect().contains(p) || m_corner.contains(p);
    switch (event.type()) {
    case Event::Type::MouseDown:
    case Event::Type::DoubleClick:
        if (!on_bars)
            return false;
        // A second press while a part is held would overwrite m_pressed, so it is consumed without
        // effect, as are presses of other buttons.
        if (!is_tracking() && event.button() == MouseButton::Left) {
            for (Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
                if (bar(o).rect().contains(p))
                    press(bar(o), p);
            }
        }
        return true;
    case Event::Type::MouseMove:
        // repeat() has no event to read a position from and tests this one instead.
        if (is_tracking())
            m_pointer = p;
        if (m_pressed == ScrollBar::Part::Thumb) {
            ScrollBar& dragged = bar(m_pressed_bar);
            set_value(dragged, dragged.value_for_thumb_at(dragged.along(p) - m_grab));
        }
        return is_tracking() || on_bars;
    case Event::Type::MouseUp:
        if (!is_tracking())
            return on_bars;
        // Only the left button starts a press, so only its release ends one; another button's
        // release is consumed meanwhile.
        if (event.button() == MouseButton::Left)
            cancel_tracking();
        return true;
    default:
        return false;
    }
}

void ScrollBars::cancel_tracking() {
    // Has to come before m_pressed is cleared, as damage_pressed() does nothing without a held
    // part.
    damage_pressed();
    if (m_pressed != ScrollBar::Part::None)
        ask_for_repeat(std::nullopt);
    m_pressed = ScrollBar::Part::None;
}

bool ScrollBars::wheel_event(const WheelEvent& event) {
    // Turning the wheel away from the user (up) brings earlier content into view; with Shift
    // held the same turn moves the content sideways, as a horizontal wheel does.
    const Point notches = event.delta();
    const bool sideways = event.modifiers().contains(Modifier::Shift);
    // One notch up (y = 1) gives down = -1, or right = -1 with Shift; with a wheel_step of 48, an
    // offset of 100 becomes 52 in that direction.
    const int right = notches.x - (sideways ? notches.y : 0);
    const int down = sideways ? 0 : -notches.y;
    const Point before = offset();
    const int distance = m_metrics.wheel_step;
    scroll_to({before.x + right * distance, before.y + down * distance});
    return offset() != before;
}

void ScrollBars::paint(HDC dc, const Rect& damage) const {
    for (const ScrollBar* b : {&m_horizontal, &m_vertical}) {
        if (b->rect().intersects(damage)) {
            // m_pressed names a part but not its bar; without the second test the same part of the
            // other bar would look pressed too.
            const bool pressed_here =
                m_pressed != ScrollBar::Part::None && b->orientation() == m_pressed_bar;
            b->paint(dc, pressed_here ? m_pressed : ScrollBar::Part::None);
        }
    }
    if (m_corner.intersects(damage))
        fill_rect(dc, m_corner, GetSysColor(COLOR_BTNFACE));
}

} // namespace ui

#pragma once

// The scroll bars of a top-level window: shown along the right and bottom of the client area
// whenever the content extent does not fit, so the content can be moved under the rest of
// the client area, the view. They answer presses on their arrows (a line), their track (a
// page) and dragging of their thumbs, and the mouse wheel. All coordinates are the window's
// client coordinates.
//
// An arrow or the track held down steps again after a first delay, then at a steady rate,
// while the pointer stays on the part pressed: the track's steps stop where the thumb
// reaches the pointer.

#include "event.h"
#include "scroll_bar.h"

#include <chrono>
#include <functional>
#include <optional>

namespace ui {

class ScrollBars {
public:
    // Sized by the metrics, which also give the distance of an arrow press and of a notch of
    // the wheel.
    explicit ScrollBars(const Metrics& metrics)
        : m_metrics(metrics), m_horizontal(Orientation::Horizontal, metrics),
          m_vertical(Orientation::Vertical, metrics) {}

    static constexpr std::chrono::milliseconds repeat_delay{500};
    static constexpr std::chrono::milliseconds repeat_interval{50};

    // Called when the scroll offset changed, and when part of a bar needs repainting.
    std::function<void()> on_scroll;
    std::function<void(const Rect&)> on_damage;
    // Asks for repeat() to be called once after the delay given, instead of any call asked
    // for before; nullopt: for none.
    std::function<void(std::optional<std::chrono::milliseconds>)> on_repeat_timer;

    // A bar shows when the extent is longer than the client area in its direction; the
    // other bar takes its thickness from the room, which may make that one necessary too.
    // The offset is clamped to the new range.
    void layout(Size client, Size extent);

    [[nodiscard]] Rect view() const { return m_view; }
    [[nodiscard]] Point offset() const;
    void scroll_to(Point);

    [[nodiscard]] bool is_shown(Orientation o) const { return !bar(o).rect().is_empty(); }
    [[nodiscard]] const ScrollBar& bar(Orientation o) const {
        return o == Orientation::Vertical ? m_vertical : m_horizontal;
    }
    // The square where both bars meet, or nothing.
    [[nodiscard]] Rect corner() const { return m_corner; }

    // True if the event belonged to the bars: a press on one, and everything until its
    // release.
    bool mouse_event(const MouseEvent&);
    // True if the wheel moved the content: vertically, or sideways with Shift held.
    bool wheel_event(const WheelEvent&);
    [[nodiscard]] bool is_tracking() const { return m_pressed != ScrollBar::Part::None; }
    // Ends a press without its release, when another window takes the mouse.
    void cancel_tracking();
    // The repeat timer ran out: steps again if the pointer is on the part held.
    void repeat();

    void paint(HDC, const Rect& damage) const;

private:
    ScrollBar& bar(Orientation o) { return o == Orientation::Vertical ? m_vertical : m_horizontal; }
    void press(ScrollBar&, Point);
    void step(ScrollBar&, int delta);
    void set_value(ScrollBar&, int);
    void damage_pressed();
    void step_pressed(ScrollBar&);
    void ask_for_repeat(std::optional<std::chrono::milliseconds>);

    Metrics m_metrics;
    ScrollBar m_horizontal;
    ScrollBar m_vertical;
    Rect m_view;
    Rect m_corner;
    Orientation m_pressed_bar = Orientation::Vertical;
    ScrollBar::Part m_pressed = ScrollBar::Part::None;
    Point m_pointer; // where the pointer is, while a part is held
    int m_grab = 0;  // where along the thumb it was taken, while dragging
};

} // namespace ui

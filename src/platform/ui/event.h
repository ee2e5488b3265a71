#pragma once

// The events windows receive. Each has a type that Window::handle_event switches on to call
// one virtual handler. Coordinates are the receiving window's own: (0, 0) is its top-left pixel.
//
// Key and wheel events travel up from the window they were given to until a handler accepts
// them; every default handler ignores them. The other events concern one window only.

#include "geometry.h"
#include "input.h"
#include "platform/gdi/gdi.h"
#include "region.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ui {

class Event {
public:
    enum class Type : std::uint8_t {
        Paint,
        MouseDown,
        MouseUp,
        MouseMove,
        DoubleClick,
        Wheel,
        KeyDown,
        KeyUp,
        FocusIn,
        FocusOut,
        Resize,
        Close,
        Activate,
        Deactivate,
    };

    [[nodiscard]] Type type() const { return m_type; }

    [[nodiscard]] bool is_accepted() const { return m_accepted; }
    void accept() { m_accepted = true; }
    void ignore() { m_accepted = false; }

protected:
    explicit Event(Type type) : m_type(type) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    ~Event() = default;

private:
    Type m_type;
    bool m_accepted = true;
};

// MouseDown, MouseUp, MouseMove and DoubleClick. A double click stands in for the second
// press of the pair; its release is an ordinary MouseUp.
class MouseEvent final : public Event {
public:
    MouseEvent(Type type, Point position, MouseButton button, MouseButtons buttons,
               Modifiers modifiers)
        : Event(type), m_position(position), m_button(button), m_buttons(buttons),
          m_modifiers(modifiers) {}

    [[nodiscard]] Point position() const { return m_position; }
    [[nodiscard]] MouseButton button() const { return m_button; }    // None for a move
    [[nodiscard]] MouseButtons buttons() const { return m_buttons; } // held after the event
    [[nodiscard]] Modifiers modifiers() const { return m_modifiers; }

    [[nodiscard]] MouseEvent translated(Point delta) const {
        MouseEvent moved = *this;
        moved.m_position = m_position + delta;
        return moved;
    }

private:
    Point m_position;
    MouseButton m_button;
    MouseButtons m_buttons;
    Modifiers m_modifiers;
};

// A turn of the wheel in notches: `delta` is positive for a turn away from the user (up)
// and, on a horizontal wheel, to the right.
class WheelEvent final : public Event {
public:
    WheelEvent(Point position, Point delta, Modifiers modifiers)
        : Event(Type::Wheel), m_position(position), m_delta(delta), m_modifiers(modifiers) {}

    [[nodiscard]] Point position() const { return m_position; }
    [[nodiscard]] Point delta() const { return m_delta; }
    [[nodiscard]] Modifiers modifiers() const { return m_modifiers; }

    [[nodiscard]] WheelEvent translated(Point delta) const {
        WheelEvent moved = *this;
        moved.m_position = m_position + delta;
        return moved;
    }

private:
    Point m_position;
    Point m_delta;
    Modifiers m_modifiers;
};

enum class KeyRepeat : std::uint8_t { No, Yes };

class KeyEvent final : public Event {
public:
    KeyEvent(Type type, Key key, Modifiers modifiers, KeyRepeat repeat = KeyRepeat::No)
        : Event(type), m_key(key), m_modifiers(modifiers), m_repeat(repeat) {}

    [[nodiscard]] Key key() const { return m_key; }
    [[nodiscard]] Modifiers modifiers() const { return m_modifiers; }
    [[nodiscard]] bool is_repeat() const { return m_repeat == KeyRepeat::Yes; }

private:
    Key m_key;
    Modifiers m_modifiers;
    KeyRepeat m_repeat;
};

// A part a window paints itself, with no window of its own: a rectangle in the window's
// coordinates, over the window's own paint and over the parts before it, hiding what lies
// beneath where opaque.
struct PaintPart {
    std::size_t id; // the window's own, handed back in the paint event
    Rect rect;
    bool opaque;
};

// A window paints `rect` (its own coordinates) on `dc`, whose origin the window system has
// put at the window's (0, 0), `origin` in the context's device coordinates, and whose clip
// it has narrowed to `rect`. Of that rectangle the window's own paint shows `own`, and each
// of the parts it paints itself (Window::paint_parts) shows what `shown` holds at the same
// place, in their order: nothing where its region is empty. The event refers to what the
// painter holds while the window paints.
class PaintEvent final : public Event {
public:
    PaintEvent(HDC dc, Point origin, const Rect& rect, const Region& own,
               std::span<const PaintPart> parts, std::span<const Region> shown)
        : Event(Type::Paint), m_dc(dc), m_origin(origin), m_rect(rect), m_own(own), m_parts(parts),
          m_shown(shown) {}

    [[nodiscard]] HDC dc() const { return m_dc; }
    [[nodiscard]] Point origin() const { return m_origin; }
    [[nodiscard]] const Rect& rect() const { return m_rect; }
    [[nodiscard]] const Region& own() const { return m_own; }
    [[nodiscard]] std::span<const PaintPart> parts() const { return m_parts; }
    [[nodiscard]] std::span<const Region> shown() const { return m_shown; }

private:
    HDC m_dc;
    Point m_origin;
    Rect m_rect;
    const Region& m_own;
    std::span<const PaintPart> m_parts;
    std::span<const Region> m_shown;
};

enum class FocusReason : std::uint8_t { Programmatic, TabKey, Activation };

// FocusIn and FocusOut.
class FocusEvent final : public Event {
public:
    FocusEvent(Type type, FocusReason reason) : Event(type), m_reason(reason) {}

    [[nodiscard]] FocusReason reason() const { return m_reason; }

private:
    FocusReason m_reason;
};

// The client area of a top-level window changed size.
class ResizeEvent final : public Event {
public:
    explicit ResizeEvent(Size size) : Event(Type::Resize), m_size(size) {}

    [[nodiscard]] Size size() const { return m_size; }

private:
    Size m_size;
};

// The user asked to close a top-level window (close box, Alt+F4, the session ending).
class CloseEvent final : public Event {
public:
    CloseEvent() : Event(Type::Close) {}
};

// Activate and Deactivate: a top-level window gained or lost the keyboard.
class ActivationEvent final : public Event {
public:
    explicit ActivationEvent(Type type) : Event(type) {}
};

} // namespace ui

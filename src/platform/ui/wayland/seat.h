#pragma once

// The seat's pointer and keyboard, turned into the window system's input for the window whose
// surface has them. Positions are the compositor's surface coordinates times the window's
// scale, the pixels the window draws in. A held key repeats as the compositor says
// (wl_keyboard.repeat_info), at deadlines the backend's wait keeps with its own.

#include "connection.h"
#include "cursors.h"
#include "frame_layout.h"
#include "owned_proxy.h"
#include "xkb_keyboard.h"

#include <chrono>
#include <functional>
#include <optional>

namespace ui::wayland {

// A window's frame, which takes the pointer over its own surfaces. Positions are surface
// coordinates in the compositor's units.
class FramePointer {
public:
    // What a press there would do, which the pointer's shape tells.
    virtual FramePart frame_pointer_at(const wl_surface*, double x, double y) = 0;
    virtual void frame_pointer_left() = 0;
    // `button` is the input layer's code.
    virtual void frame_button(wl_seat*, std::uint32_t serial, std::uint32_t time,
                              std::uint32_t button, bool pressed) = 0;

protected:
    ~FramePointer() = default;
};

struct SurfaceOwner {
    BackendWindowId id = 0;
    int scale = 1;
    FramePointer* frame = nullptr; // set where the surface is one of the window's frame
};

class Seat {
public:
    // `owner_of` tells which window a surface is or frames, with id 0 for one of no window;
    // `keyboard_owner_of` which window takes the keys when the compositor gives them to a
    // surface.
    Seat(Connection&, std::function<SurfaceOwner(wl_surface*)> owner_of,
         std::function<BackendWindowId(wl_surface*)> keyboard_owner_of, int cursor_scale);
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    // The next repeat of a held key, if one is held.
    [[nodiscard]] std::optional<Connection::Clock::time_point> repeat_deadline() const;
    // Queues the repeats that are due.
    void repeat_due_keys();
    // A window is going: nothing is sent to it any more.
    void forget(BackendWindowId);

private:
    static const wl_seat_listener seat_listener;
    static const wl_pointer_listener pointer_listener;
    static const wl_keyboard_listener keyboard_listener;

    void capabilities(std::uint32_t);
    void pointer_at(wl_fixed_t x, wl_fixed_t y);
    void button(std::uint32_t time, std::uint32_t button, std::uint32_t state);
    void key(std::uint32_t code, std::uint32_t state);
    void set_cursor(FramePart over);
    void frame_pointer_at(const wl_surface*, wl_fixed_t x, wl_fixed_t y);

    Connection& m_connection;
    std::function<SurfaceOwner(wl_surface*)> m_owner_of;
    std::function<BackendWindowId(wl_surface*)> m_keyboard_owner_of;
    OwnedProxy<wl_seat> m_seat;
    OwnedProxy<wl_pointer> m_pointer;
    OwnedProxy<wl_keyboard> m_keyboard;
    Cursors m_cursors;
    OwnedProxy<wl_surface> m_cursor_surface;
    XkbKeyboard m_xkb;

    SurfaceOwner m_pointer_window;
    const wl_surface* m_pointer_surface = nullptr;
    std::uint32_t m_enter_serial = 0;      // the pointer's shape is set with it
    std::optional<FramePart> m_cursor_for; // what the pointer's shape shows
    Point m_position;
    MouseButtons m_held;
    int m_pending_notches = 0;
    // The last press, for telling a double click.
    struct Press {
        MouseButton button = MouseButton::None;
        Point at;
        std::uint32_t time = 0;
        bool was_double = false;
    } m_last_press;

    BackendWindowId m_keyboard_window = 0;
    int m_repeat_rate = 25; // keys a second; 0 is no repeat
    std::chrono::milliseconds m_repeat_delay{600};
    struct Held {
        std::uint32_t code;
        Key key;
        Connection::Clock::time_point next;
    };
    std::optional<Held> m_repeating;
};

} // namespace ui::wayland

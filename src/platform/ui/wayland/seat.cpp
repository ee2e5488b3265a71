/*
 * Turns the seat's pointer and keyboard events into the window system's events and queues them on
 * the connection. The seat's capabilities decide which devices exist, and each device's listener
 * leads back to the one Seat object. When the pointer enters a surface its owner is looked up and
 * remembered until it leaves: over a frame, events go to the frame's own handlers, over content
 * they are queued with positions in device pixels. Keys go to the window with the keyboard focus,
 * and the modifiers they set are attached to mouse events as well. Key repeat needs the event
 * loop's help: it waits no longer than repeat_deadline() and then calls repeat_due_keys().
 */
#include "seat.h"

#include <cstdlib>
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <utility>

namespace ui::wayland {
namespace {

// A second press of the same button this soon and this near is a double click; the distance
// is in the compositor's units.
constexpr std::uint32_t double_click_ms = 500;
constexpr int double_click_distance = 4;
// A wheel turn that tells no notches counts one for each 10 units it scrolls.
constexpr double units_per_notch = 10.0;

// Buttons other than these three become None, which Seat::button() drops.
MouseButton button_of(std::uint32_t code) {
    switch (code) {
    case BTN_LEFT:
        return MouseButton::Left;
    case BTN_RIGHT:
        return MouseButton::Right;
    case BTN_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::None;
    }
}

// The cursor theme's name of the pointer's shape over a part of the frame.
const char* cursor_name(FramePart part) {
    switch (part) {
    case FramePart::Top:
        return "top_side";
    case FramePart::Bottom:
        return "bottom_side";
    case FramePart::Left:
        return "left_side";
    case FramePart::Right:
        return "right_side";
    case FramePart::TopLeft:
        return "top_left_corner";
    case FramePart::TopRight:
        return "top_right_corner";
    case FramePart::BottomLeft:
        return "bottom_left_corner";
    case FramePart::BottomRight:
        return "bottom_right_corner";
    // The plain arrow serves None, the caption and the title bar's buttons alike.
    default:
        return "left_ptr";
    }
}

Seat& seat_of(void* data) {
    return *static_cast<Seat*>(data);
}

} // namespace

Seat::Seat(Connection& connection, std::function<SurfaceOwner(wl_surface*)> owner_of,
           std::function<BackendWindowId(wl_surface*)> keyboard_owner_of, int cursor_scale)
    : m_connection(connection), m_owner_of(std::move(owner_of)),
      m_keyboard_owner_of(std::move(keyboard_owner_of)),
      m_cursors(connection.globals().shm(), cursor_scale) {
    const Globals& globals = connection.globals();
    // Without a seat the object stays idle: no listener is added, so no event arrives.
    m_seat.reset(globals.bind_seat());
    if (!m_seat)
        return;
    m_cursor_surface.reset(wl_compositor_create_surface(globals.compositor()));
    // Added before anything more is read from the compositor, or the first capabilities event
    // would be lost. The listeners hold this object's address, so it must stay where it is.
    wl_seat_add_listener(m_seat.get(), &seat_listener, this);
}

Seat::~Seat() = default;

const wl_seat_listener Seat::seat_listener = {
    .capabilities = [](void* data, wl_seat*,
                       std::uint32_t capabilities) { seat_of(data).capabilities(capabilities); },
    .name = [](void*, wl_seat*, const char*) {},
};

// Pointer and keyboard come and go with the devices; version 5 of the seat releases them.
void Seat::capabilities(std::uint32_t capabilities) {
    // The event carries the full set of devices, not a change to it. A device already bound is
    // therefore kept when it is named again, and one that is not named is released.
    wl_seat* seat = m_seat.get();
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !m_pointer) {
        m_pointer.reset(wl_seat_get_pointer(seat));
        wl_pointer_add_listener(m_pointer.get(), &pointer_listener, this);
    } else if (!pointer) {
        m_pointer.reset();
        // A released pointer sends no leave event, so the window under it is forgotten here.
        m_pointer_window = {};
    }
    if (keyboard && !m_keyboard) {
        m_keyboard.reset(wl_seat_get_keyboard(seat));
        wl_keyboard_add_listener(m_keyboard.get(), &keyboard_listener, this);
    } else if (!keyboard) {
        m_keyboard.reset();
        // The held key's release will not arrive any more, and without this it would repeat on.
        m_repeating.reset();
    }
}

// To be called when a window goes away. It drops the remembered frame pointer along with the id,
// so later events neither reach the old frame nor are queued for the old window. No Deactivate is
// queued.
void Seat::forget(BackendWindowId window) {
    if (m_pointer_window.id == window) {
        m_pointer_window = {};
        m_pointer_surface = nullptr;
    }
    if (m_keyboard_window == window) {
        m_keyboard_window = 0;
        m_repeating.reset();
    }
}

// Once for each change of shape: the shape stays with the pointer's entry on the surface.
void Seat::set_cursor(FramePart over) {
    if (!m_cursor_surface || m_cursor_for == over)
        return;
    // Noted before the lookup, so a shape the theme lacks is not searched for again at each
    // motion.
    m_cursor_for = over;
    const CursorImage* image = m_cursors.find(cursor_name(over));
    // A theme without this shape falls back to the arrow. If the arrow is missing too, the
    // pointer's image is left as it is.
    if (!image && over != FramePart::None)
        image = m_cursors.find(cursor_name(FramePart::None));
    if (!image)
        return;
    wl_surface* surface = m_cursor_surface.get();
    wl_surface_set_buffer_scale(surface, image->scale);
    wl_surface_attach(surface, image->buffer, 0, 0);
    // The damage is cut to the surface's size, so this covers an image of whatever size.
    wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_commit(surface);
    // The hotspot is in surface units: pixel 10 of an image at scale 2 is 5. The serial must be
    // that of the pointer's latest entry, or the compositor ignores the request.
    wl_pointer_set_cursor(m_pointer.get(), m_enter_serial, surface, image->hotspot_x / image->scale,
                          image->hotspot_y / image->scale);
}

// Only for when the pointer is over a frame, since the frame is used unchecked. It gets surface
// units unscaled, and its answer picks the cursor.
void Seat::frame_pointer_at(const wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    set_cursor(m_pointer_window.frame->frame_pointer_at(surface, wl_fixed_to_double(x),
                                                        wl_fixed_to_double(y)));
}

// Scales before cutting off the fraction, which keeps the half units of a scaled window: 10.5 at
// scale 2 is pixel 21, not 20.
void Seat::pointer_at(wl_fixed_t x, wl_fixed_t y) {
    const int scale = m_pointer_window.scale;
    m_position = {int(wl_fixed_to_double(x) * scale), int(wl_fixed_to_double(y) * scale)};
}

const wl_pointer_listener Seat::pointer_listener = {
    .enter =
        [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            Seat& self = seat_of(data);
            self.m_pointer_window = self.m_owner_of(surface);
            self.m_pointer_surface = surface;
            self.m_enter_serial = serial;
            // The compositor expects the cursor to be set anew after each entry, so the next
            // set_cursor() must not be skipped, even for the same shape.
            self.m_cursor_for.reset();
            if (self.m_pointer_window.id == 0)
                return;
            if (self.m_pointer_window.frame) {
                self.frame_pointer_at(surface, x, y);
                return;
            }
            self.set_cursor(FramePart::None);
            self.pointer_at(x, y);
            // The entry already carries a position and motion need not follow, so it is reported
            // as a move.
            self.m_connection.queue(self.m_pointer_window.id,
                                    MouseEvent(Event::Type::MouseMove, self.m_position,
                                               MouseButton::None, self.m_held,
                                               self.m_xkb.modifiers()));
        },
    .leave =
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
            Seat& self = seat_of(data);
            // The frame must hear of it before the line below forgets which frame it was.
            if (self.m_pointer_window.frame)
                self.m_pointer_window.frame->frame_pointer_left();
            self.m_pointer_window = {};
            self.m_pointer_surface = nullptr;
        },
    .motion =
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
            Seat& self = seat_of(data);
            if (self.m_pointer_window.id == 0)
                return;
            if (self.m_pointer_window.frame) {
                // A motion event does not name its surface; the one remembered from the entry
                // stands in.
                self.frame_pointer_at(self.m_pointer_surface, x, y);
                return;
            }
            self.pointer_at(x, y);
            self.m_connection.queue(self.m_pointer_window.id,
                                    MouseEvent(Event::Type::MouseMove, self.m_position,
                                               MouseButton::None, self.m_held,
                                               self.m_xkb.modifiers()));
        },
    .button =
        [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button,
           std::uint32_t state) {
            Seat& self = seat_of(data);
            if (self.m_pointer_window.frame) {
                // The shell's requests to move, resize or open the window menu take a seat and an
                // event's serial, so both are passed on. Presses on a frame touch neither the held
                // buttons nor the double click state.
                self.m_pointer_window.frame->frame_button(self.m_seat.get(), serial, time, button,
                                                          state == WL_POINTER_BUTTON_STATE_PRESSED);
                return;
            }
            self.button(time, button, state);
        },
    .axis =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
            Seat& self = seat_of(data);
            // An estimate, made only while no count is pending, so it does not overwrite one given
            // by axis_discrete. 25 units make 2 notches.
            if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL && self.m_pending_notches == 0) {
                const double units = wl_fixed_to_double(value);
                self.m_pending_notches = int(units / units_per_notch);
            }
        },
    .frame =
        [](void* data, wl_pointer*) {
            Seat& self = seat_of(data);
            // Emptied even when the turn is then dropped, or a turn over a frame would be added to
            // the content's next event group.
            const int notches = std::exchange(self.m_pending_notches, 0);
            if (notches == 0 || self.m_pointer_window.id == 0 || self.m_pointer_window.frame)
                return;
            // The compositor's axis grows downwards; the window system's notches upwards.
            self.m_connection.queue(
                self.m_pointer_window.id,
                WheelEvent(self.m_position, {0, -notches}, self.m_xkb.modifiers()));
        },
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete =
        [](void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete) {
            // A count in notches replaces an estimate from the same group, so the result does not
            // depend on which of the two events comes first.
            if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL)
                seat_of(data).m_pending_notches = discrete;
        },
    .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

void Seat::button(std::uint32_t time, std::uint32_t code, std::uint32_t state) {
    const MouseButton button = button_of(code);
    if (button == MouseButton::None || m_pointer_window.id == 0)
        return;
    const Modifiers modifiers = m_xkb.modifiers();
    if (state != WL_POINTER_BUTTON_STATE_PRESSED) {
        // Changed before the event is made: a release reports the buttons still down, and a press
        // further below includes its own.
        m_held = m_held - button;
        m_connection.queue(m_pointer_window.id,
                           MouseEvent(Event::Type::MouseUp, m_position, button, m_held, modifiers));
        return;
    }
    // Positions are in device pixels, so the distance is scaled to match: 4 units are 8 pixels at
    // scale 2.
    const int near = double_click_distance * m_pointer_window.scale;
    // A press that completed a double click cannot begin another, so four quick presses give
    // MouseDown, DoubleClick, MouseDown, DoubleClick. The times are unsigned, and their difference
    // stays right when the compositor's millisecond clock wraps round.
    const bool is_double = !m_last_press.was_double && m_last_press.button == button &&
                           time - m_last_press.time <= double_click_ms &&
                           std::abs(m_position.x - m_last_press.at.x) <= near &&
                           std::abs(m_position.y - m_last_press.at.y) <= near;
    m_last_press = {button, m_position, time, is_double};
    m_held = m_held + button;
    m_connection.queue(m_pointer_window.id,
                       MouseEvent(is_double ? Event::Type::DoubleClick : Event::Type::MouseDown,
                                  m_position, button, m_held, modifiers));
}

const wl_keyboard_listener Seat::keyboard_listener = {
    .keymap =
        [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
            if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
                // The event hands over the descriptor, so it would leak if a keymap that is not
                // used left it open.
                close(fd);
                return;
            }
            (void)seat_of(data).m_xkb.load_keymap(fd, size);
        },
    .enter =
        [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
            Seat& self = seat_of(data);
            self.m_keyboard_window = self.m_keyboard_owner_of(surface);
            if (self.m_keyboard_window != 0)
                self.m_connection.queue(self.m_keyboard_window,
                                        ActivationEvent(Event::Type::Activate));
        },
    .leave =
        [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
            Seat& self = seat_of(data);
            // The key's release goes to whatever has the focus next, so the repeat has to end
            // here.
            self.m_repeating.reset();
            if (self.m_keyboard_window != 0)
                self.m_connection.queue(self.m_keyboard_window,
                                        ActivationEvent(Event::Type::Deactivate));
            self.m_keyboard_window = 0;
        },
    .key = [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t code,
              std::uint32_t state) { seat_of(data).key(code, state); },
    .modifiers =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
           std::uint32_t locked, std::uint32_t group) {
            seat_of(data).m_xkb.update_modifiers(depressed, latched, locked, group);
        },
    .repeat_info =
        [](void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
            Seat& self = seat_of(data);
            // The rate is in keys per second and the delay in milliseconds. A rate of 0 means no
            // repeat, and negative values are taken as 0.
            self.m_repeat_rate = std::max(rate, 0);
            self.m_repeat_delay = std::chrono::milliseconds(std::max(delay, 0));
        },
};

void Seat::key(std::uint32_t code, std::uint32_t state) {
    const Key key = m_xkb.key(code);
    const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    // A newly pressed key that repeats takes over from the one before. Pressing a key that does
    // not repeat, or releasing a different one, leaves the current repeat running. This comes
    // before the return below, so a release ends the repeat even when no event is queued for it.
    if (pressed && m_repeat_rate > 0 && m_xkb.repeats(code))
        m_repeating = Held{code, key, Connection::Clock::now() + m_repeat_delay};
    else if (!pressed && m_repeating && m_repeating->code == code)
        m_repeating.reset();
    if (m_keyboard_window == 0 || key == Key::Unknown)
        return;
    m_connection.queue(
        m_keyboard_window,
        KeyEvent(pressed ? Event::Type::KeyDown : Event::Type::KeyUp, key, m_xkb.modifiers()));
}

// When the event loop must wake for the next repeat; empty when nothing is due to repeat.
std::optional<Connection::Clock::time_point> Seat::repeat_deadline() const {
    if (!m_repeating || m_keyboard_window == 0)
        return std::nullopt;
    return m_repeating->next;
}

void Seat::repeat_due_keys() {
    if (!m_repeating || m_keyboard_window == 0)
        return;
    // A rate of 25 gives 40000 microseconds. The rate can drop to 0 while a key is held, and the
    // lower bound of 1 then avoids a division by zero.
    const auto interval = std::chrono::microseconds(1000000 / std::max(m_repeat_rate, 1));
    const auto now = Connection::Clock::now();
    // One repeat for however many fell due: a loop that was busy does not get a burst.
    if (m_repeating->next > now)
        return;
    // Moved on even for an unknown key that queues nothing; a deadline left in the past would wake
    // the loop again at once.
    m_repeating->next = now + interval;
    if (m_repeating->key != Key::Unknown)
        m_connection.queue(m_keyboard_window, KeyEvent(Event::Type::KeyDown, m_repeating->key,
                                                       m_xkb.modifiers(), KeyRepeat::Yes));
}

} // namespace ui::wayland

/*
 * Turns one SDL event at a time into at most one BackendEvent. translate() first asks matters(),
 * and both take their window events from window_input() and their buttons from button_of(), so
 * they agree on what is dropped. The state that changes is the set of held buttons, which
 * translate() updates on each press and release it accepts. Button events therefore have to pass
 * through translate() once each and in order, while matters() can be asked at will.
 */
#include "sdl_input.h"

#include <SDL2/SDL.h>

namespace ui {
namespace {

// Each KMOD mask covers the left and the right key, so either one sets the modifier. Other bits
// are ignored: KMOD_LSHIFT with KMOD_NUM gives Shift alone.
Modifiers modifiers_of(Uint16 mod) {
    Modifiers modifiers;
    if (mod & KMOD_SHIFT)
        modifiers = modifiers + Modifier::Shift;
    if (mod & KMOD_CTRL)
        modifiers = modifiers + Modifier::Control;
    if (mod & KMOD_ALT)
        modifiers = modifiers + Modifier::Alt;
    return modifiers;
}

// SDL's mouse and wheel events carry no modifiers, so they get the keyboard's state at the moment
// of translation.
Modifiers current_modifiers() {
    return modifiers_of(Uint16(SDL_GetModState()));
}

// The extra side buttons become None, which matters() uses to drop their events.
MouseButton button_of(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::None;
    }
}

MouseButtons buttons_of(Uint32 state) {
    MouseButtons buttons;
    if (state & SDL_BUTTON_LMASK)
        buttons = buttons + MouseButton::Left;
    if (state & SDL_BUTTON_RMASK)
        buttons = buttons + MouseButton::Right;
    if (state & SDL_BUTTON_MMASK)
        buttons = buttons + MouseButton::Middle;
    return buttons;
}

// Works from the keycode, which follows the keyboard layout, not from the key's physical place.
// SDL numbers the letters, the digits and F1 to F12 in unbroken runs, so an offset is enough:
// SDLK_c is 2 past SDLK_a and gives 'C', SDLK_F5 is 4 past SDLK_F1 and gives 5.
Key key_of(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return letter_key(char('A' + (sym - SDLK_a)));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return digit_key(sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return function_key(1 + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::Alt;
    case SDLK_PAUSE:
        return Key::Pause;
    case SDLK_CAPSLOCK:
        return Key::CapsLock;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_END:
        return Key::End;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_UP:
        return Key::Up;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_DELETE:
        return Key::Delete;
    default:
        return Key::Unknown;
    }
}

// An empty result means the event is dropped. SIZE_CHANGED comes with every change of size,
// whereas SDL's RESIZED accompanies only some of them, so listening to both would report one
// change twice. Reconfigured is made without the new numbers.
std::optional<BackendInput> window_input(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        return Exposure{};
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Reconfigured{};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return ActivationEvent(Event::Type::Activate);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return ActivationEvent(Event::Type::Deactivate);
    case SDL_WINDOWEVENT_CLOSE:
        return CloseEvent{};
    default:
        return std::nullopt;
    }
}

} // namespace

bool SdlInput::matters(const SDL_Event& e) const {
    // The wake type is known only at run time, so it cannot be a case label below.
    if (e.type == m_wake_type)
        return true;
    switch (e.type) {
    case SDL_QUIT:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return true;
    case SDL_WINDOWEVENT:
        return window_input(e.window).has_value();
    // SDL also makes mouse events out of touches, marked with this id. They are dropped here and
    // for the buttons, so a touch never alters m_held.
    case SDL_MOUSEMOTION:
        return e.motion.which != SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e.button.which != SDL_TOUCH_MOUSEID &&
               button_of(e.button.button) != MouseButton::None;
    default:
        return false;
    }
}

std::optional<BackendEvent> SdlInput::translate(const SDL_Event& e) {
    if (!matters(e))
        return std::nullopt;
    // Window id 0 marks an event that belongs to no window; SDL's own ids start at 1.
    if (e.type == m_wake_type)
        return BackendEvent{0, Wakeup{}};
    switch (e.type) {
    case SDL_QUIT:
        return BackendEvent{0, QuitRequest{}};
    case SDL_WINDOWEVENT:
        // matters() has already found a value for this event, so the optional is not empty here.
        return BackendEvent{e.window.windowID, *window_input(e.window)};
    case SDL_MOUSEMOTION:
        // Motion events bring their own button mask, so m_held is not consulted.
        return BackendEvent{e.motion.windowID,
                            MouseEvent(Event::Type::MouseMove, {e.motion.x, e.motion.y},
                                       MouseButton::None, buttons_of(e.motion.state),
                                       current_modifiers())};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const MouseButton button = button_of(e.button.button);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Updated before the event is built, so a press includes its own button and a release does
        // not. With Left held, pressing Right reports both; releasing Left then reports Right
        // alone.
        m_held = down ? m_held + button : m_held - button;
        // SDL counts the clicks of a series by its own timing: every second one is a double.
        const Event::Type type = !down                      ? Event::Type::MouseUp
                                 : e.button.clicks % 2 == 0 ? Event::Type::DoubleClick
                                                            : Event::Type::MouseDown;
        // A double click replaces the press instead of following it: click counts 1, 2, 3 give
        // MouseDown, DoubleClick, MouseDown, and each release gives MouseUp.
        return BackendEvent{e.button.windowID, MouseEvent(type, {e.button.x, e.button.y}, button,
                                                          m_held, current_modifiers())};
    }
    case SDL_MOUSEWHEEL: {
        // With the direction flipped SDL reports the opposite amounts, and multiplying by -1 turns
        // them back: a y of 1 becomes -1.
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        return BackendEvent{e.wheel.windowID,
                            WheelEvent({e.wheel.mouseX, e.wheel.mouseY},
                                       {flip * e.wheel.x, flip * e.wheel.y}, current_modifiers())};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The modifiers are those stored in the event itself. A key without a match still produces
        // an event, with Key::Unknown, and a held key repeats as KeyDown marked KeyRepeat::Yes.
        return BackendEvent{
            e.key.windowID,
            KeyEvent(e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp,
                     key_of(e.key.keysym.sym), modifiers_of(e.key.keysym.mod),
                     e.key.repeat ? KeyRepeat::Yes : KeyRepeat::No)};
    default:
        return std::nullopt;
    }
}

} // namespace ui

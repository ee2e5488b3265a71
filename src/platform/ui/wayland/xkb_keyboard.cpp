/*
 * Turns the compositor's keymap text and key codes into the window system's keys and modifiers.
 * load_keymap compiles the text into a keymap and a state, update_modifiers feeds that state, and
 * key and modifiers read it. Until a keymap has loaded, the queries answer Unknown, false or no
 * modifiers.
 */
#include "xkb_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>

namespace ui::wayland {
namespace {

// Evdev's key codes are xkbcommon's less this offset, an inheritance from X11.
constexpr std::uint32_t evdev_offset = 8;

struct Named {
    xkb_keysym_t symbol;
    Key key;
};

// Left and right modifiers, and the keypad's arrows and the arrows proper, share one key.
// ISO_Left_Tab is the symbol layouts commonly give for Tab with Shift held, so without it
// Shift+Tab would be Unknown.
constexpr Named named_keys[] = {
    {XKB_KEY_BackSpace, Key::Backspace},
    {XKB_KEY_Tab, Key::Tab},
    {XKB_KEY_ISO_Left_Tab, Key::Tab},
    {XKB_KEY_Return, Key::Enter},
    {XKB_KEY_KP_Enter, Key::Enter},
    {XKB_KEY_Shift_L, Key::Shift},
    {XKB_KEY_Shift_R, Key::Shift},
    {XKB_KEY_Control_L, Key::Control},
    {XKB_KEY_Control_R, Key::Control},
    {XKB_KEY_Alt_L, Key::Alt},
    {XKB_KEY_Alt_R, Key::Alt},
    {XKB_KEY_Pause, Key::Pause},
    {XKB_KEY_Caps_Lock, Key::CapsLock},
    {XKB_KEY_Escape, Key::Escape},
    {XKB_KEY_space, Key::Space},
    {XKB_KEY_Prior, Key::PageUp},
    {XKB_KEY_Next, Key::PageDown},
    {XKB_KEY_End, Key::End},
    {XKB_KEY_Home, Key::Home},
    {XKB_KEY_Left, Key::Left},
    {XKB_KEY_Up, Key::Up},
    {XKB_KEY_Right, Key::Right},
    {XKB_KEY_Down, Key::Down},
    {XKB_KEY_Insert, Key::Insert},
    {XKB_KEY_Delete, Key::Delete},
    {XKB_KEY_KP_Left, Key::Left},
    {XKB_KEY_KP_Up, Key::Up},
    {XKB_KEY_KP_Right, Key::Right},
    {XKB_KEY_KP_Down, Key::Down},
};

} // namespace

Key key_for_symbol(xkb_keysym_t symbol) {
    for (const Named& named : named_keys) {
        if (named.symbol == symbol)
            return named.key;
    }
    // Letters are matched in upper case so that Shift and Caps Lock do not change the key: both q
    // and Q give 'A' + 16, which is 'Q'.
    const xkb_keysym_t upper = xkb_keysym_to_upper(symbol);
    if (upper >= XKB_KEY_A && upper <= XKB_KEY_Z)
        return letter_key(char('A' + (upper - XKB_KEY_A)));
    if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9)
        return digit_key(int(symbol - XKB_KEY_0));
    if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F12)
        return function_key(int(symbol - XKB_KEY_F1) + 1);
    return Key::Unknown;
}

XkbKeyboard::XkbKeyboard() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

bool XkbKeyboard::load_keymap(int fd, std::uint32_t size) {
    if (!m_context || size == 0) {
        close(fd);
        return false;
    }
    // A mapping outlives its descriptor, so the descriptor can be closed before the result is
    // tested, and no path leaks it.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED)
        return false;
    // The text ends in a NUL byte, which the size counts.
    Owned<xkb_keymap, xkb_keymap_unref> keymap(
        xkb_keymap_new_from_buffer(m_context.get(), static_cast<const char*>(text), size - 1,
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
    if (!keymap)
        return false;
    // Keymap and state are both made before either member is replaced, so a failure here leaves
    // the previous pair working together. The new state has no modifiers held until
    // update_modifiers is next called.
    Owned<xkb_state, xkb_state_unref> state(xkb_state_new(keymap.get()));
    if (!state)
        return false;
    m_state = std::move(state);
    m_keymap = std::move(keymap);
    return true;
}

void XkbKeyboard::update_modifiers(std::uint32_t depressed, std::uint32_t latched,
                                   std::uint32_t locked, std::uint32_t group) {
    // The two zeros are the depressed and latched layouts; the compositor's group is passed as the
    // locked one.
    if (m_state)
        xkb_state_update_mask(m_state.get(), depressed, latched, locked, 0, 0, group);
}

Key XkbKeyboard::key(std::uint32_t code) const {
    if (!m_state)
        return Key::Unknown;
    // A key that gives no symbol, or several at once, comes back as XKB_KEY_NoSymbol, which
    // key_for_symbol turns into Unknown.
    return key_for_symbol(xkb_state_key_get_one_sym(m_state.get(), code + evdev_offset));
}

bool XkbKeyboard::repeats(std::uint32_t code) const {
    return m_keymap && xkb_keymap_key_repeats(m_keymap.get(), code + evdev_offset);
}

Modifiers XkbKeyboard::modifiers() const {
    Modifiers held;
    if (!m_state)
        return held;
    const auto active = [this](const char* name) {
        // The answer is negative when the keymap has no modifier of that name, so a test for
        // non-zero would report it as held.
        return xkb_state_mod_name_is_active(m_state.get(), name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT))
        held = held + Modifier::Shift;
    if (active(XKB_MOD_NAME_CTRL))
        held = held + Modifier::Control;
    if (active(XKB_MOD_NAME_ALT))
        held = held + Modifier::Alt;
    return held;
}

} // namespace ui::wayland

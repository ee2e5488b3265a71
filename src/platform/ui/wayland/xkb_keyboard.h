#pragma once

// The keyboard as the compositor describes it: its keymap, compiled by xkbcommon, and the
// state of its modifiers and layout. Keys are told by the symbol the layout gives them, so the
// arrows, Space and Tab are found under any layout.

#include "owned_proxy.h"
#include "platform/ui/input.h"

#include <cstdint>
#include <optional>
#include <xkbcommon/xkbcommon.h>

namespace ui::wayland {

class XkbKeyboard {
public:
    XkbKeyboard();

    // From the compositor's keymap event: `size` bytes of text in `fd`, which is closed here.
    // False (the previous keymap kept) when it cannot be read or compiled.
    bool load_keymap(int fd, std::uint32_t size);
    void update_modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                          std::uint32_t group);

    // `code` is the compositor's key code (evdev's); Unknown before a keymap arrived.
    [[nodiscard]] Key key(std::uint32_t code) const;
    [[nodiscard]] bool repeats(std::uint32_t code) const;
    [[nodiscard]] Modifiers modifiers() const;

private:
    Owned<xkb_context, xkb_context_unref> m_context;
    Owned<xkb_keymap, xkb_keymap_unref> m_keymap;
    Owned<xkb_state, xkb_state_unref> m_state;
};

// The window system's key for a symbol; Unknown for one it has no name for.
[[nodiscard]] Key key_for_symbol(xkb_keysym_t);

} // namespace ui::wayland

#pragma once

// The one place SDL's events become the window system's: mouse, wheel, keys, and what the
// window manager says about a window. Events of no interest become nothing. The translator
// remembers which mouse buttons are held, which SDL's button events do not carry.

#include "platform/ui/backend.h"

#include <optional>

union SDL_Event;

namespace ui {

class SdlInput {
public:
    // `wake_type` is the SDL event type that wake() pushes.
    explicit SdlInput(std::uint32_t wake_type) : m_wake_type(wake_type) {}

    // Whether translate() would make something of the event; changes nothing.
    [[nodiscard]] bool matters(const SDL_Event&) const;
    [[nodiscard]] std::optional<BackendEvent> translate(const SDL_Event&);

private:
    std::uint32_t m_wake_type;
    MouseButtons m_held;
};

} // namespace ui

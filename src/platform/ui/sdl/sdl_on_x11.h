#pragma once

// What the SDL backend learns from the X server itself, where SDL runs on X11: what SDL does
// not pass on about its own windows (one another client destroyed, the X window behind each),
// what the desktop publishes (its density, its window manager and the frames it gives), and
// Xlib's errors kept from ending the process. A build without X11 (the browser's) has none of
// it: open_sdl_on_x11() then gives nullptr, and the backend goes without.
//
// Made before SDL starts and gone after it has quit, since SDL keeps the Xlib error handler it
// finds at start and puts it back when it quits.

#include "platform/ui/backend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ui {

class SdlOnX11 {
public:
    virtual ~SdlOnX11() = default;

    // Whether an X display could be opened beside SDL's: the desktop's answers need one.
    [[nodiscard]] virtual bool has_desktop() const = 0;
    // Lets go of that display (SDL chose another driver; only the density was asked).
    virtual void close_desktop() = 0;

    // The desktop's answers; without a desktop, 96, none, and false.
    [[nodiscard]] virtual int dpi() const = 0;
    [[nodiscard]] virtual std::optional<int> published_dpi() const = 0;
    // The screen DISPLAY names (":0.1" names screen 1); 0 without a desktop.
    [[nodiscard]] virtual int default_screen() const = 0;
    [[nodiscard]] virtual bool has_window_manager() const = 0;
    [[nodiscard]] virtual std::optional<FrameInsets> frame_extents(unsigned long window) const = 0;
    [[nodiscard]] virtual std::optional<FrameInsets>
    announced_frame_extents(unsigned long window, std::chrono::milliseconds patience) const = 0;
    virtual bool resize_unmapped(unsigned long window, Size,
                                 std::chrono::milliseconds patience) const = 0;

    // The X window SDL shows a window in; 0 where SDL does not show it on X11.
    [[nodiscard]] virtual unsigned long x_window(SDL_Window*) const = 0;
    // Waits until the X server has done what SDL asked of it for the window.
    virtual void sync(SDL_Window*) const = 0;
    // The X window another client destroyed, from the raw X event SDL passes on; 0 for any
    // other event.
    [[nodiscard]] virtual unsigned long destroyed_window(const SDL_Event&) const = 0;
    // Puts in SDL's queue the word that the window was unmapped, which SDL waits for when it
    // hides a window, and which the X server never sends of one already destroyed.
    virtual void put_back_unmapped(SDL_Window*, unsigned long window) const = 0;
};

// nullptr in a build without X11.
[[nodiscard]] std::unique_ptr<SdlOnX11> open_sdl_on_x11();

// Why `connections` connections at once cannot be made to the X display that DISPLAY names,
// for the user; empty if they can be made after all, or the build has no X11.
[[nodiscard]] std::string x_display_failure_for_sdl(int connections);

} // namespace ui

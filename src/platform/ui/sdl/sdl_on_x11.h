#pragma once

// What the SDL backend learns from the X server itself, where SDL runs on X11: what SDL does
// not pass on about its own windows (one another client destroyed, the X window behind each),
// what the desktop publishes (its density, its window manager and the frames it gives), and
// Xlib's errors kept from ending the process. A build without X11 (the browser's) has none of
// it: the same calls then know no desktop and no X window (sdl_without_x11.cpp).
//
// Plain calls, not virtual ones: this is asked at start-up too where descriptors have run
// out, where a sanitizer's check of a virtual call cannot read memory and reports a fault.
//
// Made before SDL starts and gone after it has quit, since SDL keeps the Xlib error handler it
// finds at start and puts it back when it quits.

#include "platform/ui/backend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ui {

class SdlOnX11 {
public:
    // Opens a connection to the X display of its own where DISPLAY names one, after making
    // Xlib's errors logged rather than fatal.
    SdlOnX11();
    ~SdlOnX11();
    SdlOnX11(SdlOnX11&&) noexcept;
    SdlOnX11& operator=(SdlOnX11&&) noexcept;

    // Whether an X display could be opened beside SDL's: the desktop's answers need one.
    [[nodiscard]] bool has_desktop() const;
    // Lets go of that display (SDL chose another driver; only the density was asked).
    void close_desktop();

    // The desktop's answers; without a desktop, 96, none, 0 and false.
    [[nodiscard]] int dpi() const;
    [[nodiscard]] std::optional<int> published_dpi() const;
    // The screen DISPLAY names (":0.1" names screen 1).
    [[nodiscard]] int default_screen() const;
    [[nodiscard]] bool has_window_manager() const;
    [[nodiscard]] std::optional<FrameInsets> frame_extents(unsigned long window) const;
    [[nodiscard]] std::optional<FrameInsets>
    announced_frame_extents(unsigned long window, std::chrono::milliseconds patience) const;
    bool resize_unmapped(unsigned long window, Size, std::chrono::milliseconds patience) const;

    // The X window SDL shows a window in; 0 where SDL does not show it on X11.
    [[nodiscard]] unsigned long x_window(SDL_Window*) const;
    // Waits until the X server has done what SDL asked of it for the window.
    void sync(SDL_Window*) const;
    // The X window another client destroyed, from the raw X event SDL passes on; 0 for any
    // other event.
    [[nodiscard]] unsigned long destroyed_window(const SDL_Event&) const;
    // Puts in SDL's queue the word that the window was unmapped, which SDL waits for when it
    // hides a window, and which the X server never sends of one already destroyed.
    void put_back_unmapped(SDL_Window*, unsigned long window) const;
    // Gives the window every picture of its icon, for the desktop to pick the size it shows;
    // false where SDL does not show the window on X11 (SDL then takes one picture itself).
    bool set_window_icon(SDL_Window*, std::span<const IconImage>) const;
    // Makes the window, not mapped yet, a dialog box to the window manager: no minimizing,
    // no maximizing. Nothing where SDL does not show it on X11.
    void mark_dialog(SDL_Window*) const;

    // Why `connections` connections at once cannot be made to the X display that DISPLAY
    // names, for the user; empty if they can be made after all.
    [[nodiscard]] static std::string display_failure(int connections);

private:
    struct Connection; // empty in a build without X11
    std::unique_ptr<Connection> m_x;
};

} // namespace ui

/*
 * Does the X11 work that SDL leaves out, over two connections to the server. Questions about the
 * desktop go to an X11Desktop opened at construction, and get a fixed fallback answer when there
 * is none or after close_desktop(). Work on one window goes through SDL's own connection, looked
 * up afresh on each call, and is skipped when SDL does not show that window on X11.
 */
#include "sdl_on_x11.h"

#include "platform/ui/x11/x11_desktop.h"
#include "platform/ui/x11/x11_dialog.h"
#include "platform/ui/x11/x11_window_icon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <cstdlib>

namespace ui {
namespace {

// SDL's connection to the X server for one of its windows, if it shows it on X11.
std::optional<SDL_SysWMinfo> x11_info(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the call.
    SDL_VERSION(&info.version);
    // The call can also succeed on Wayland, where the x11 part of the union holds nothing
    // meaningful, hence the check of the subsystem.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return info;
}

bool display_is_named() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

} // namespace

// Members are destroyed in reverse order, so the desktop goes first and errors from its closing
// are still logged.
struct SdlOnX11::Connection {
    // The errors are logged first, so that the desktop's connection is covered too.
    std::unique_ptr<LoggedXErrors> errors = std::make_unique<LoggedXErrors>();
    std::unique_ptr<X11Desktop> desktop = display_is_named() ? X11Desktop::open() : nullptr;
};

SdlOnX11::SdlOnX11() : m_x(std::make_unique<Connection>()) {}
SdlOnX11::~SdlOnX11() = default;
// Moving leaves m_x null, and the queries below dereference it unchecked, so a moved-from object
// may only be assigned to or destroyed.
SdlOnX11::SdlOnX11(SdlOnX11&&) noexcept = default;
SdlOnX11& SdlOnX11::operator=(SdlOnX11&&) noexcept = default;

bool SdlOnX11::has_desktop() const {
    return m_x->desktop != nullptr;
}

void SdlOnX11::close_desktop() {
    m_x->desktop.reset();
}

// Falls back to 96, the usual unscaled density; published_dpi() stays empty instead, which lets a
// caller tell the cases apart.
int SdlOnX11::dpi() const {
    return m_x->desktop ? m_x->desktop->dpi() : 96;
}

std::optional<int> SdlOnX11::published_dpi() const {
    return m_x->desktop ? m_x->desktop->published_dpi() : std::nullopt;
}

int SdlOnX11::default_screen() const {
    return m_x->desktop ? m_x->desktop->default_screen() : 0;
}

bool SdlOnX11::has_window_manager() const {
    return m_x->desktop && m_x->desktop->has_window_manager();
}

std::optional<FrameInsets> SdlOnX11::frame_extents(unsigned long window) const {
    return m_x->desktop ? m_x->desktop->frame_extents(window) : std::nullopt;
}

std::optional<FrameInsets>
SdlOnX11::announced_frame_extents(unsigned long window, std::chrono::milliseconds patience) const {
    return m_x->desktop ? m_x->desktop->announced_frame_extents(window, patience) : std::nullopt;
}

bool SdlOnX11::resize_unmapped(unsigned long window, Size size,
                               std::chrono::milliseconds patience) const {
    return m_x->desktop && m_x->desktop->resize_unmapped(window, size, patience);
}

// 0 is X's None, which no real window has.
unsigned long SdlOnX11::x_window(SDL_Window* window) const {
    const auto info = x11_info(window);
    return info ? info->info.x11.window : 0;
}

// X keeps requests in order only within one connection. Waiting here until the server has handled
// SDL's requests lets the desktop's connection see their effect. False keeps the queued events for
// SDL to read.
void SdlOnX11::sync(SDL_Window* window) const {
    if (const auto info = x11_info(window))
        XSync(info->info.x11.display, False);
}

unsigned long SdlOnX11::destroyed_window(const SDL_Event& event) const {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // Takes the window that was destroyed, not the one the event was reported to, which can be its
    // parent.
    return x.type == DestroyNotify ? x.xdestroywindow.window : 0;
}

// Puts a made-up UnmapNotify at the head of SDL's own queue, so it is the next event read there.
// The server is not involved and the window itself does not change.
void SdlOnX11::put_back_unmapped(SDL_Window* window, unsigned long x_window) const {
    const auto info = x11_info(window);
    if (!info)
        return;
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = info->info.x11.display;
    unmapped.xunmap.event = x_window;
    unmapped.xunmap.window = x_window;
    XPutBackEvent(info->info.x11.display, &unmapped);
}

// True means that the window is on X11 and the icons were handed on, not that a window manager
// shows them.
bool SdlOnX11::set_window_icon(SDL_Window* window, std::span<const IconImage> icons) const {
    const auto info = x11_info(window);
    if (!info)
        return false;
    set_x11_window_icon(info->info.x11.display, info->info.x11.window, icons);
    return true;
}

void SdlOnX11::mark_dialog(SDL_Window* window) const {
    if (const auto info = x11_info(window))
        mark_x11_dialog(info->info.x11.display, info->info.x11.window);
}

std::string SdlOnX11::display_failure(int connections) {
    return x_display_failure(connections);
}

} // namespace ui

#include "sdl_on_x11.h"

#include "platform/ui/x11/x11_desktop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <cstdlib>

namespace ui {
namespace {

// SDL's connection to the X server for one of its windows, if it shows it on X11.
std::optional<SDL_SysWMinfo> x11_info(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return info;
}

bool display_is_named() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

class X11BesideSdl final : public SdlOnX11 {
public:
    // The errors are logged first, so that the desktop's connection is covered too.
    X11BesideSdl()
        : m_errors(std::make_unique<LoggedXErrors>()),
          m_desktop(display_is_named() ? X11Desktop::open() : nullptr) {}

    bool has_desktop() const override { return m_desktop != nullptr; }
    void close_desktop() override { m_desktop.reset(); }

    int dpi() const override { return m_desktop ? m_desktop->dpi() : 96; }
    std::optional<int> published_dpi() const override {
        return m_desktop ? m_desktop->published_dpi() : std::nullopt;
    }
    int default_screen() const override { return m_desktop ? m_desktop->default_screen() : 0; }
    bool has_window_manager() const override {
        return m_desktop && m_desktop->has_window_manager();
    }
    std::optional<FrameInsets> frame_extents(unsigned long window) const override {
        return m_desktop ? m_desktop->frame_extents(window) : std::nullopt;
    }
    std::optional<FrameInsets>
    announced_frame_extents(unsigned long window,
                            std::chrono::milliseconds patience) const override {
        return m_desktop ? m_desktop->announced_frame_extents(window, patience) : std::nullopt;
    }
    bool resize_unmapped(unsigned long window, Size size,
                         std::chrono::milliseconds patience) const override {
        return m_desktop && m_desktop->resize_unmapped(window, size, patience);
    }

    unsigned long x_window(SDL_Window* window) const override {
        const auto info = x11_info(window);
        return info ? info->info.x11.window : 0;
    }

    void sync(SDL_Window* window) const override {
        if (const auto info = x11_info(window))
            XSync(info->info.x11.display, False);
    }

    unsigned long destroyed_window(const SDL_Event& event) const override {
        if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
            return 0;
        const XEvent& x = event.syswm.msg->msg.x11.event;
        return x.type == DestroyNotify ? x.xdestroywindow.window : 0;
    }

    void put_back_unmapped(SDL_Window* window, unsigned long x_window) const override {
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

private:
    std::unique_ptr<LoggedXErrors> m_errors; // first made, last gone
    std::unique_ptr<X11Desktop> m_desktop;
};

} // namespace

std::unique_ptr<SdlOnX11> open_sdl_on_x11() {
    return std::make_unique<X11BesideSdl>();
}

std::string x_display_failure_for_sdl(int connections) {
    return x_display_failure(connections);
}

} // namespace ui

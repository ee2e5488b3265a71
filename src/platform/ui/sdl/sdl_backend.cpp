#include "sdl_backend.h"

#include "ending_signals.h"
#include "sdl_input.h"
#include "sdl_on_x11.h"
#include "sdl_video_driver.h"
#include "session_bus.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <utility>

namespace ui {
namespace {

struct WindowDestroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<SDL_Window, WindowDestroyer>;

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

class SdlBackend final : public Backend {
public:
    // `x11` holds no desktop where SDL runs on another driver.
    SdlBackend(SdlOnX11 x11, std::uint32_t wake_type, int dpi, std::string display)
        : m_x11(std::move(x11)), m_input(wake_type), m_wake_type(wake_type), m_dpi(dpi),
          m_display(std::move(display)),
          // Wayland compositors always decorate; only X11 can be without a window manager.
          m_window_manager(!on_x11_desktop() || m_x11.has_window_manager()) {}

    ~SdlBackend() override {
        while (!m_windows.empty())
            destroy_window(m_windows.begin()->first);
        SDL_Quit();
    }

    std::optional<BackendWindowId> create_window(const WindowRequest& request) override {
        const Rect& outer = request.outer;
        Shown shown;
        shown.outer = outer;
        shown.frame = standard_frame; // a guess under a window manager, until it frames us
        const Rect client = shown.frame.client_of(outer);
        // A window manager puts the frame's corner where the window is asked to be (the
        // default north-west gravity); without one the client area goes there.
        const Point at = m_window_manager ? outer.origin() : client.origin();
        const std::string utf8(request.title);
        const Uint32 resizable = request.kind == WindowKind::Sizeable ? SDL_WINDOW_RESIZABLE : 0;
        const Size size = at_least_a_pixel(client.size());
        shown.window.reset(SDL_CreateWindow(utf8.c_str(), at.x, at.y, size.width, size.height,
                                            SDL_WINDOW_HIDDEN | resizable));
        if (!shown.window)
            return std::nullopt;
        if (request.owner) {
            if (Shown* parent = find(*request.owner))
                SDL_SetWindowModalFor(shown.window.get(), parent->window.get());
        }
        if (request.kind == WindowKind::Dialog)
            m_x11.mark_dialog(shown.window.get());
        shown.x_window = m_x11.x_window(shown.window.get());
        shown.owned = request.owner.has_value();
        fit_to_announced_frame(shown);
        const BackendWindowId id = SDL_GetWindowID(shown.window.get());
        m_windows[id] = std::move(shown);
        return id;
    }

    void destroy_window(BackendWindowId id) override {
        const auto it = m_windows.find(id);
        if (it == m_windows.end())
            return;
        if (it->second.gone)
            let_sdl_hide_gone_window(it->second);
        m_windows.erase(it);
    }

    void set_title(BackendWindowId id, std::string_view title) override {
        if (Shown* shown = find(id))
            SDL_SetWindowTitle(shown->window.get(), std::string(title).c_str());
    }

    void set_icon(BackendWindowId id, std::span<const IconImage> icons) override {
        Shown* shown = find(id);
        if (!shown || icons.empty())
            return;
        if (m_x11.set_window_icon(shown->window.get(), icons))
            return;
        // Elsewhere SDL takes one picture: the largest, which it scales to what it needs.
        const IconImage& icon = *std::max_element(
            icons.begin(), icons.end(), [](const IconImage& a, const IconImage& b) {
                return a.size.width * a.size.height < b.size.width * b.size.height;
            });
        if (icon.argb.empty())
            return;
        // SDL copies the pixels into the window's icon property before this returns.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(icon.argb.data()), icon.size.width, icon.size.height, 32,
            icon.size.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface)
            return;
        SDL_SetWindowIcon(shown->window.get(), surface);
        SDL_FreeSurface(surface);
    }

    void set_outer_rect(BackendWindowId id, const Rect& outer) override {
        Shown* shown = find(id);
        if (!shown)
            return;
        shown->outer = outer;
        place(*shown);
    }

    WindowGeometry geometry(BackendWindowId id) const override {
        const Shown* shown = find(id);
        if (!shown)
            return {};
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(shown->window.get(), &width, &height);
        const Rect client = {shown->outer.x + shown->frame.left, shown->outer.y + shown->frame.top,
                             width, height};
        return {shown->frame.outer_of(client), client};
    }

    void show(BackendWindowId id) override {
        Shown* shown = find(id);
        if (!shown || gone_by_now(*shown))
            return;
        SDL_ShowWindow(shown->window.get());
        // Mapped now, so the window manager has framed the window: where its frame was not
        // known beforehand, fit the client area into it so that the outer rectangle is the
        // one asked for.
        if (m_window_manager && on_x11_desktop()) {
            if (const auto frame = m_x11.frame_extents(shown->x_window)) {
                shown->frame = *frame;
                const Size client = at_least_a_pixel(frame->client_of(shown->outer).size());
                if (!has_client_size(*shown, client))
                    resize(*shown, client);
            }
        }
    }

    void hide(BackendWindowId id) override {
        if (Shown* shown = find(id); shown && !gone_by_now(*shown))
            SDL_HideWindow(shown->window.get());
    }

    void activate(BackendWindowId id) override {
        Shown* shown = find(id);
        if (!shown)
            return;
        SDL_RaiseWindow(shown->window.get());
        // Without a window manager nobody else hands out the keyboard.
        if (!m_window_manager)
            SDL_SetWindowInputFocus(shown->window.get());
    }

    // SDL keeps a surface until SDL_GetWindowSurface is called after SDL invalidated it; only
    // this calls it for a window whose surface is shared, so the pixels handed out stay valid
    // until the window system asks again.
    std::optional<Surface> surface(BackendWindowId id) override {
        Shown* shown = find(id);
        if (!shown)
            return std::nullopt;
        if (!shown->surface_stale)
            return shown->surface;
        shown->surface_stale = false;
        shown->surface.reset();
        SDL_Surface* surface = SDL_GetWindowSurface(shown->window.get());
        if (surface && is_shareable(*surface))
            shown->surface = Surface{{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                                      gdi::PixelFormat::Rgb32, surface->w, surface->h},
                                     m_next_serial++};
        return shown->surface;
    }

    void present(BackendWindowId id, const gdi::PixelView& pixels,
                 std::span<const Rect> rects) override {
        Shown* shown = find(id);
        if (!shown)
            return;
        if (shown->surface && pixels.data == shown->surface->pixels.data)
            return present_in_place(*shown, rects);
        // The window system draws in pixels of its own: SDL's surface is not shared, so it
        // may be replaced here, and a shared one is asked for again next time.
        SDL_Surface* surface = SDL_GetWindowSurface(shown->window.get());
        shown->surface_stale = true;
        if (!surface)
            return;
        const Rect area =
            Rect{0, 0, surface->w, surface->h}.intersected({0, 0, pixels.width, pixels.height});
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return;
        for (const Rect& rect : rects) {
            const Rect r = rect.intersected(area);
            if (!r.is_empty())
                copy(pixels, r, *surface);
        }
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        update(*shown, rects, area);
    }

    bool has_pending_event() override {
        SDL_PumpEvents();
        // Events that mean nothing here are dropped, so that "pending" means "something to
        // handle" and the loop paints before it sleeps.
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            if (m_input.matters(event) || destroyed_window(event))
                return true;
            SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        return false;
    }

    std::optional<BackendEvent> wait_event() override {
        SDL_Event event;
        for (;;) {
            if (!SDL_WaitEvent(&event))
                return std::nullopt;
            if (is_display_lost(event))
                return say_display_lost();
            if (std::optional<BackendEvent> taken = take(event))
                return taken;
        }
    }

    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::now();
    }

    // A wait that ends for no event (the time is up, or SDL failed to wait) is a Wakeup: the
    // loop looks at its timers and waits again if none is due.
    std::optional<BackendEvent>
    wait_event_until(std::chrono::steady_clock::time_point deadline) override {
        SDL_Event event;
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - now()).count();
            if (left <= 0 || !SDL_WaitEventTimeout(&event, int(std::min<long long>(left, 1000000))))
                return BackendEvent{0, Wakeup{}};
            if (is_display_lost(event))
                return say_display_lost();
            if (std::optional<BackendEvent> taken = take(event))
                return taken;
        }
    }

    void wake() override {
        SDL_Event event{};
        event.type = m_wake_type;
        SDL_PushEvent(&event);
    }

    int dpi() const override { return m_dpi; }

    Rect screen_rect() const override {
        SDL_Rect bounds{0, 0, 1024, 768};
        SDL_GetDisplayUsableBounds(0, &bounds);
        return {bounds.x, bounds.y, bounds.w, bounds.h};
    }

private:
    struct Shown {
        OwnedWindow window;
        Rect outer;
        FrameInsets frame;
        std::optional<Surface> surface; // SDL's, shared while it can be drawn in
        bool surface_stale = true;      // SDL may have replaced it since it was last taken
        bool surface_lost = false;      // a present found it replaced, and asked for it anew
        unsigned long x_window = 0;     // 0 on Wayland
        bool owned = false;             // a box, say, rather than a main window
        bool gone = false;              // another client destroyed it
    };

    // The event as the window system takes it, whichever wait read it; nullopt for one that
    // means nothing here.
    std::optional<BackendEvent> take(const SDL_Event& event) {
        if (const std::optional<BackendWindowId> id = destroyed_window(event))
            return window_gone(*id);
        if (!m_input.matters(event))
            return std::nullopt;
        note_geometry(event);
        return m_input.translate(event);
    }

    // SDL ends the program with a quit event when its display connection breaks (a
    // compositor that went away); the only other quit event is a termination signal's.
    static bool is_display_lost(const SDL_Event& event) {
        return event.type == SDL_QUIT && !ending_signal_received();
    }

    // No event can come any more: the window system's loop ends, with exit code 1.
    std::optional<BackendEvent> say_display_lost() const {
        std::cerr << "transparent-bitmap: lost the connection to " << m_display
                  << ": the display server ended it\n";
        return std::nullopt;
    }

    // Another client destroyed one of the windows: SDL passes on nothing of it but the raw
    // X event.
    std::optional<BackendWindowId> destroyed_window(const SDL_Event& event) const {
        const unsigned long destroyed = m_x11.destroyed_window(event);
        if (destroyed == 0)
            return std::nullopt;
        for (const auto& [id, shown] : m_windows) {
            if (shown.x_window == destroyed)
                return id;
        }
        return std::nullopt;
    }

    // A window that is gone is closed like one the user closed; a main window's going ends
    // the program, whatever box it was showing. Nothing asks the X server about it again.
    BackendEvent window_gone(BackendWindowId id) {
        Shown& shown = m_windows.at(id);
        shown.gone = true;
        if (shown.owned)
            return {id, CloseEvent{}};
        return {0, QuitRequest{}};
    }

    // SDL's showing and hiding wait for the X server to say the window was mapped or
    // unmapped, which it never says of a window destroyed meanwhile. Whether it was is known
    // once the server has answered everything asked so far and SDL has taken its events.
    bool gone_by_now(Shown& shown) {
        if (shown.x_window == 0)
            return false;
        m_x11.sync(shown.window.get());
        SDL_PumpEvents();
        const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
        std::vector<SDL_Event> events(std::size_t(std::max(count, 0)));
        SDL_PeepEvents(events.data(), int(events.size()), SDL_PEEKEVENT, SDL_SYSWMEVENT,
                       SDL_SYSWMEVENT);
        for (const SDL_Event& event : events) {
            if (const auto id = destroyed_window(event); id && &m_windows.at(*id) == &shown)
                shown.gone = true;
        }
        return shown.gone;
    }

    // SDL hides a window before it destroys it, and hiding waits for the X server to say the
    // window was unmapped. Of a window already destroyed it never will; the event SDL waits
    // for is put in its queue first (left there unread, it is dropped as one of no window).
    void let_sdl_hide_gone_window(const Shown& shown) const {
        if (shown.x_window != 0)
            m_x11.put_back_unmapped(shown.window.get(), shown.x_window);
    }

    // The pixels are ours as they stand: 0x00RRGGBB words in rows without padding.
    static bool is_shareable(const SDL_Surface& surface) {
        return (surface.format->format == SDL_PIXELFORMAT_RGB888 ||
                surface.format->format == SDL_PIXELFORMAT_ARGB8888) &&
               !SDL_MUSTLOCK(&surface) && surface.pitch == surface.w * 4;
    }

    void present_in_place(Shown& shown, std::span<const Rect> rects) {
        const gdi::PixelView& pixels = shown.surface->pixels;
        if (update(shown, rects, {0, 0, pixels.width, pixels.height})) {
            shown.surface_lost = false;
            return;
        }
        // SDL replaced the surface without a change of size that went past here. The window
        // system takes the new one on the event a resize sends, once: a display that keeps
        // refusing must not keep the loop turning.
        shown.surface_stale = true;
        if (std::exchange(shown.surface_lost, true))
            return;
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.windowID = SDL_GetWindowID(shown.window.get());
        SDL_GetWindowSize(shown.window.get(), &event.window.data1, &event.window.data2);
        SDL_PushEvent(&event);
    }

    // Shows the rectangles of the surface that fall inside `area`; false if SDL refused.
    static bool update(Shown& shown, std::span<const Rect> rects, const Rect& area) {
        std::vector<SDL_Rect> updated;
        updated.reserve(rects.size());
        for (const Rect& rect : rects) {
            if (const Rect r = rect.intersected(area); !r.is_empty())
                updated.push_back({r.x, r.y, r.width, r.height});
        }
        return updated.empty() || SDL_UpdateWindowSurfaceRects(shown.window.get(), updated.data(),
                                                               int(updated.size())) == 0;
    }

    // Windows that are gone are not found: nothing is asked of them any more.
    Shown* find(BackendWindowId id) {
        const auto it = m_windows.find(id);
        return it == m_windows.end() || it->second.gone ? nullptr : &it->second;
    }
    const Shown* find(BackendWindowId id) const {
        const auto it = m_windows.find(id);
        return it == m_windows.end() || it->second.gone ? nullptr : &it->second;
    }

    // A window manager that tells beforehand what frame it will give has the window made to
    // fit it before it is mapped, so that it is shown, drawn and presented once at its size.
    void fit_to_announced_frame(Shown& shown) {
        if (!m_window_manager || !on_x11_desktop() || shown.x_window == 0)
            return;
        constexpr std::chrono::milliseconds patience{250};
        // The desktop's connection sees the window once the server has made it.
        m_x11.sync(shown.window.get());
        const std::optional<FrameInsets> frame =
            m_x11.announced_frame_extents(shown.x_window, patience);
        if (!frame)
            return;
        shown.frame = *frame;
        const Size client = at_least_a_pixel(frame->client_of(shown.outer).size());
        if (has_client_size(shown, client))
            return;
        // SDL's resize waits for the window manager's answer in sleeps of 10 ms; once the
        // window has its size, SDL finds it there and only takes note.
        (void)m_x11.resize_unmapped(shown.x_window, client, patience);
        resize(shown, client);
    }

    // SDL_SetWindowSize returns once the X server has the size, and SDL invalidates the
    // window's surface again when it reads the server's word of it. Read now, that word comes
    // before the surface is next taken, not after, when it would throw the new one away.
    static void resize(Shown& shown, Size client) {
        SDL_SetWindowSize(shown.window.get(), client.width, client.height);
        SDL_PumpEvents();
        shown.surface_stale = true;
    }

    // Whether SDL's window has that size already.
    static bool has_client_size(const Shown& shown, Size client) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(shown.window.get(), &width, &height);
        return width == client.width && height == client.height;
    }

    // SDL subtracts the frame it knows of from a position before it asks the X server; adding
    // it back makes the request the frame's corner (under a window manager), else the client
    // area's.
    void place(Shown& shown) {
        const Rect client = shown.frame.client_of(shown.outer);
        Point at = client.origin();
        if (m_window_manager) {
            int top = 0, left = 0, bottom = 0, right = 0;
            SDL_GetWindowBordersSize(shown.window.get(), &top, &left, &bottom, &right);
            at = shown.outer.origin() + Point{left, top};
        }
        SDL_SetWindowPosition(shown.window.get(), at.x, at.y);
        resize(shown, at_least_a_pixel(client.size()));
    }

    // The user moved or resized the window: SDL reports the client area's position.
    void note_geometry(const SDL_Event& event) {
        if (event.type != SDL_WINDOWEVENT)
            return;
        Shown* shown = find(event.window.windowID);
        if (!shown)
            return;
        if (m_window_manager && on_x11_desktop()) {
            if (const auto frame = m_x11.frame_extents(shown->x_window))
                shown->frame = *frame;
        }
        if (event.window.event == SDL_WINDOWEVENT_MOVED)
            shown->outer = {event.window.data1 - shown->frame.left,
                            event.window.data2 - shown->frame.top, shown->outer.width,
                            shown->outer.height};
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            shown->outer = shown->frame.outer_of({shown->outer.x + shown->frame.left,
                                                  shown->outer.y + shown->frame.top,
                                                  event.window.data1, event.window.data2});
            // SDL tells of its own resizes too, after the fact (see resize()): a surface taken
            // since, at the size told, is the one SDL has.
            const bool taken_at_that_size = shown->surface &&
                                            shown->surface->pixels.width == event.window.data1 &&
                                            shown->surface->pixels.height == event.window.data2;
            if (!taken_at_that_size)
                shown->surface_stale = true;
        }
    }

    static void copy(const gdi::PixelView& from, const Rect& r, SDL_Surface& to) {
        const auto* source = from.data + r.y * from.pitch + std::ptrdiff_t(r.x) * 4;
        auto* target = static_cast<std::uint8_t*>(to.pixels) + std::ptrdiff_t(r.y) * to.pitch +
                       std::ptrdiff_t(r.x) * to.format->BytesPerPixel;
        // Our pixels are 0x00RRGGBB words, SDL's RGB888; anything else is converted.
        if (to.format->format == SDL_PIXELFORMAT_RGB888 ||
            to.format->format == SDL_PIXELFORMAT_ARGB8888) {
            for (int y = 0; y < r.height; ++y)
                std::memcpy(target + std::ptrdiff_t(y) * to.pitch, source + y * from.pitch,
                            std::size_t(r.width) * 4);
            return;
        }
        SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_RGB888, source, int(from.pitch),
                          to.format->format, target, to.pitch);
    }

    [[nodiscard]] bool on_x11_desktop() const { return m_x11.has_desktop(); }

    SdlOnX11 m_x11; // first made, last gone: after SDL_Quit
    SdlInput m_input;
    std::uint32_t m_wake_type;
    int m_dpi;
    std::string m_display; // as a line for the user names it: "X11 display :0"
    bool m_window_manager;
    std::map<BackendWindowId, Shown> m_windows;
    std::uint64_t m_next_serial = 1;
};

// SDL's X driver opens two connections, one for its events and one for its requests.
constexpr int sdl_x_connections = 2;

// Why SDL found no display: the X display's own reason where one is named.
std::string display_failure(const std::string& sdl_reason, int x_connections) {
    std::string reason =
        is_set("DISPLAY") ? SdlOnX11::display_failure(x_connections) : std::string();
    return "cannot open a display: " + (reason.empty() ? sdl_reason : reason);
}

} // namespace

OpenedBackend open_sdl_backend(std::string_view application_id) {
    if (std::optional<std::string> error = refuse_drivers_without_windows())
        return {nullptr, std::move(*error)};
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !wayland_is_requested())
        return {nullptr, "cannot open a display: DISPLAY is not set"};
    if (std::optional<std::string> error = leave_out_unreachable_wayland())
        return {nullptr, std::move(*error)};
    // Opened before SDL's connections, so that when those fail for want of descriptors, a
    // further one to ask why fails the same way.
    SdlOnX11 x11;
    if (!x11.has_desktop() && !is_set("WAYLAND_DISPLAY"))
        return {nullptr, display_failure("the X display cannot be opened", 1)};
    if (x11.has_desktop())
        keep_to_the_named_screen(x11.default_screen());
    // A session that names only an X display is not looked at for a Wayland one.
    if (!is_set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // SDL names its windows from these when its video starts, before any thread does.
    if (!application_id.empty()) {
        const std::string id(application_id);
        setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
    }
    // Closing the last window is a request the program answers, not the end of it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that activates a window also reaches it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's handler is how a termination signal reaches its wait (ending_signals.h).
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "0", SDL_HINT_OVERRIDE);
    keep_from_starting_a_session_bus();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return {nullptr, display_failure(SDL_GetError(), sdl_x_connections)};
    take_over_ending_signals();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
        SDL_Quit();
        return {nullptr,
                display_failure("no X11 or Wayland display is reachable", sdl_x_connections)};
    }
    choose_window_surface_road(driver);
    if (std::optional<std::string> error = missing_window_surface(driver)) {
        SDL_Quit();
        return {nullptr, std::move(*error)};
    }
    SDL_StopTextInput(); // nothing here takes text; spares an input method
    Uint32 wake_type = SDL_RegisterEvents(1);
    if (wake_type == Uint32(-1))
        wake_type = SDL_USEREVENT;
    // The raw X events tell of a window another client destroyed.
    if (driver == "x11")
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // On Wayland an X display, if there is one, is Xwayland's: asked for its density only.
    const bool on_x11 = driver == "x11" && x11.has_desktop();
    const int dpi = on_x11 ? x11.dpi() : wayland_dpi(x11.published_dpi());
    if (driver != "x11")
        x11.close_desktop();
    std::string display =
        (driver == "x11" ? "X11 display " : "Wayland display ") + display_name(driver);
    return {std::make_unique<SdlBackend>(std::move(x11), wake_type, dpi, std::move(display)), {}};
}

} // namespace ui

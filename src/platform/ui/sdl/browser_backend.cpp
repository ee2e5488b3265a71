#include "browser_backend.h"

#include "browser_frame.h"
#include "browser_page.h"
#include "platform/ui/framebuffer.h"
#include "sdl_input.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace ui {
namespace {

struct WindowDestroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<SDL_Window, WindowDestroyer>;

// One window on the canvas. The main window's pixels are its client area; another's are its
// whole outer rectangle, the display's frame drawn round the client area's pixels.
struct Placed {
    std::string title;
    FrameInsets frame;
    Rect client; // canvas pixels
    bool main = false;
    bool shown = false;
    Framebuffer pixels;

    [[nodiscard]] Rect outer() const { return frame.outer_of(client); }
    [[nodiscard]] Rect drawn() const { return main ? client : outer(); }
    [[nodiscard]] Point client_in_pixels() const { return client.origin() - drawn().origin(); }
};

class BrowserBackend final : public Backend {
public:
    BrowserBackend(std::uint32_t wake_type, std::uint32_t close_type, double ratio)
        : m_input(wake_type), m_close_type(close_type), m_ratio(ratio),
          m_dpi(int(std::lround(96 * ratio))) {}

    ~BrowserBackend() override {
        m_windows.clear();
        m_canvas.reset();
        SDL_Quit();
    }

    std::optional<BackendWindowId> create_window(const WindowRequest& request) override {
        auto placed = std::make_unique<Placed>();
        placed->title = request.title;
        placed->frame = browser_frame_at(m_dpi);
        if (!m_canvas) {
            // The first window is the main one: the canvas takes its client area, the size
            // asked for in CSS pixels, in device pixels.
            const Size css = at_least_a_pixel(standard_frame.client_of(request.outer).size());
            const Size device = {int(std::lround(css.width * m_ratio)),
                                 int(std::lround(css.height * m_ratio))};
            m_canvas.reset(
                SDL_CreateWindow(placed->title.c_str(), 0, 0, device.width, device.height, 0));
            if (!m_canvas)
                return std::nullopt;
            browser::set_canvas_css_size(css);
            m_screen = Rect::at({}, device);
            placed->client = m_screen;
            placed->main = true;
        } else {
            placed->client = placed->frame.client_of(request.outer);
            placed->client =
                Rect::at(placed->client.origin(), at_least_a_pixel(placed->client.size()));
        }
        if (!size_pixels(*placed))
            return std::nullopt;
        const BackendWindowId id = m_next_id++;
        if (placed->main)
            m_main = id;
        m_windows.emplace(id, std::move(placed));
        m_order.push_back(id);
        return id;
    }

    void destroy_window(BackendWindowId id) override {
        Placed* placed = find(id);
        if (!placed)
            return;
        const Rect area = placed->drawn();
        const bool was_shown = placed->shown;
        m_windows.erase(id);
        std::erase(m_order, id);
        if (m_capture == id)
            m_capture.reset();
        if (m_main == id)
            m_main.reset();
        if (m_active == id) {
            m_active.reset();
            // Like a desktop, the window beneath takes the keyboard back.
            if (!m_order.empty())
                activate(m_order.back());
        }
        if (was_shown)
            compose(area);
    }

    void set_title(BackendWindowId id, std::string_view title) override {
        Placed* placed = find(id);
        if (!placed)
            return;
        placed->title = title;
        if (placed->main) {
            SDL_SetWindowTitle(m_canvas.get(), placed->title.c_str()); // the page's title
            return;
        }
        draw_frame(*placed);
        if (placed->shown)
            compose(placed->drawn());
    }

    // Pages have an icon of their own (the site's); the window's are not shown.
    void set_icon(BackendWindowId, std::span<const IconImage>) override {}

    // The main window fills the canvas whatever is asked; the others move and size as asked.
    void set_outer_rect(BackendWindowId id, const Rect& outer) override {
        Placed* placed = find(id);
        if (!placed || placed->main)
            return;
        const Rect before = placed->drawn();
        const Rect client = placed->frame.client_of(outer);
        placed->client = Rect::at(client.origin(), at_least_a_pixel(client.size()));
        if (placed->drawn().size() != before.size())
            (void)size_pixels(*placed);
        if (placed->shown) {
            compose(before);
            compose(placed->drawn());
        }
    }

    WindowGeometry geometry(BackendWindowId id) const override {
        const auto it = m_windows.find(id);
        if (it == m_windows.end())
            return {};
        return {it->second->outer(), it->second->client};
    }

    // A window shown takes the keyboard, as a desktop's window manager gives it to a new one.
    void show(BackendWindowId id) override {
        if (Placed* placed = find(id); placed && !placed->shown) {
            placed->shown = true;
            compose(placed->drawn());
            activate(id);
        }
    }

    void hide(BackendWindowId id) override {
        if (Placed* placed = find(id); placed && placed->shown) {
            placed->shown = false;
            compose(placed->drawn());
        }
    }

    void activate(BackendWindowId id) override {
        if (!find(id) || m_active == id)
            return;
        if (m_active)
            m_pending.push_back({*m_active, ActivationEvent(Event::Type::Deactivate)});
        m_pending.push_back({id, ActivationEvent(Event::Type::Activate)});
        m_active = id;
    }

    // The canvas shows several windows at once, so each window's pixels are kept apart from
    // it and copied onto it.
    std::optional<Surface> surface(BackendWindowId) override { return std::nullopt; }

    void present(BackendWindowId id, const gdi::PixelView& framebuffer,
                 std::span<const Rect> rects) override {
        Placed* placed = find(id);
        if (!placed)
            return;
        const gdi::PixelView& kept = placed->pixels.pixels();
        const Point offset = placed->client_in_pixels();
        const Rect bounds = Rect{0, 0, framebuffer.width, framebuffer.height}.intersected(
            Rect::at({}, placed->client.size()));
        // One update of the canvas for all the rectangles: each hands the page back to the
        // browser (SDL lets it draw there), which takes a task of the page's.
        Rect changed;
        for (const Rect& rect : rects) {
            const Rect r = rect.intersected(bounds);
            if (r.is_empty())
                continue;
            for (int y = r.y; y < r.bottom(); ++y)
                std::memcpy(kept.row32(y + offset.y) + r.x + offset.x, framebuffer.row32(y) + r.x,
                            std::size_t(r.width) * 4);
            changed = changed.is_empty() ? r : changed.united(r);
        }
        if (placed->shown && !changed.is_empty())
            compose(changed.translated(placed->client.origin()));
        if (placed->main && placed->shown && !m_first_frame_announced) {
            m_first_frame_announced = true;
            browser::announce_first_frame();
        }
    }

    bool has_pending_event() override {
        if (!m_pending.empty())
            return true;
        SDL_PumpEvents();
        // Events that mean nothing here are dropped, so that "pending" means "something to
        // handle" and the loop paints before it sleeps.
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            if (event.type == m_close_type || m_input.matters(event))
                return true;
            SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        return false;
    }

    std::optional<BackendEvent> wait_event() override {
        for (;;) {
            if (std::optional<BackendEvent> event = next_event())
                return event;
            browser::wait_for_page_event(std::nullopt);
        }
    }

    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::now();
    }

    std::optional<BackendEvent>
    wait_event_until(std::chrono::steady_clock::time_point deadline) override {
        for (;;) {
            if (std::optional<BackendEvent> event = next_event())
                return event;
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - now()).count();
            if (left <= 0)
                return BackendEvent{0, Wakeup{}};
            browser::wait_for_page_event(int(std::min<long long>(left, 1000000)));
        }
    }

    // The page has one thread, the program's: a wake comes from a handler of its own.
    void wake() override {
        m_pending.push_back({0, Wakeup{}});
        browser::wake_page_wait();
    }

    int dpi() const override { return m_dpi; }

    Rect screen_rect() const override { return m_screen; }

private:
    Placed* find(BackendWindowId id) {
        const auto it = m_windows.find(id);
        return it == m_windows.end() ? nullptr : it->second.get();
    }

    // Pixels for the window's drawn rectangle, its frame drawn where it has one.
    bool size_pixels(Placed& placed) {
        if (!placed.pixels.resize(at_least_a_pixel(placed.drawn().size()), std::nullopt))
            return false;
        if (!placed.main)
            draw_frame(placed);
        return true;
    }

    void draw_frame(Placed& placed) {
        draw_browser_frame(placed.pixels.dc(), placed.drawn().size(), placed.frame, placed.title,
                           m_dpi);
    }

    // Copies what the windows show within `area` (canvas pixels) onto the canvas, the later
    // over the earlier, converting to the surface's format.
    void compose(const Rect& area) {
        SDL_Surface* surface = m_canvas ? SDL_GetWindowSurface(m_canvas.get()) : nullptr;
        if (!surface)
            return;
        const Rect target = area.intersected({0, 0, surface->w, surface->h});
        if (target.is_empty())
            return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return;
        for (const BackendWindowId id : m_order) {
            const Placed& placed = *m_windows.at(id);
            if (!placed.shown)
                continue;
            const Rect part = target.intersected(placed.drawn());
            if (part.is_empty())
                continue;
            const gdi::PixelView& pixels = placed.pixels.pixels();
            const Point from = part.origin() - placed.drawn().origin();
            const auto* source = pixels.data + from.y * pixels.pitch + std::ptrdiff_t(from.x) * 4;
            auto* destination = static_cast<std::uint8_t*>(surface->pixels) +
                                std::ptrdiff_t(part.y) * surface->pitch +
                                std::ptrdiff_t(part.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_RGB888, source,
                              int(pixels.pitch), surface->format->format, destination,
                              surface->pitch);
        }
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        const SDL_Rect updated{target.x, target.y, target.width, target.height};
        SDL_UpdateWindowSurfaceRects(m_canvas.get(), &updated, 1);
    }

    // The topmost shown window under a canvas point.
    std::optional<BackendWindowId> window_at(Point point) const {
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
            const Placed& placed = *m_windows.at(*it);
            if (placed.shown && placed.drawn().contains(point))
                return *it;
        }
        return std::nullopt;
    }

    std::optional<BackendEvent> next_event() {
        if (!m_pending.empty()) {
            BackendEvent event = std::move(m_pending.front());
            m_pending.pop_front();
            return event;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (std::optional<BackendEvent> taken = take(event))
                return taken;
        }
        return std::nullopt;
    }

    // SDL's event as the window system takes it: addressed to the window it is for, mouse
    // positions in that window's client coordinates.
    std::optional<BackendEvent> take(const SDL_Event& sdl_event) {
        if (sdl_event.type == m_close_type) {
            if (m_main)
                return BackendEvent{*m_main, CloseEvent{}};
            return BackendEvent{0, QuitRequest{}};
        }
        std::optional<BackendEvent> event = m_input.translate(sdl_event);
        if (!event)
            return std::nullopt;
        BackendInput& input = event->input;
        if (const auto* mouse = std::get_if<MouseEvent>(&input))
            return to_window(*mouse);
        if (const auto* wheel = std::get_if<WheelEvent>(&input)) {
            const std::optional<BackendWindowId> id = window_at(wheel->position());
            if (!id)
                return std::nullopt;
            const Point at = wheel->position() - m_windows.at(*id)->client.origin();
            return BackendEvent{*id, WheelEvent(at, wheel->delta(), wheel->modifiers())};
        }
        if (std::holds_alternative<KeyEvent>(input) ||
            std::holds_alternative<ActivationEvent>(input)) {
            if (!m_active)
                return std::nullopt;
            event->window = *m_active;
            return event;
        }
        if (std::holds_alternative<Exposure>(input)) {
            compose(m_screen);
            return std::nullopt;
        }
        if (std::holds_alternative<Reconfigured>(input))
            return std::nullopt; // the canvas keeps its size
        if (std::holds_alternative<CloseEvent>(input)) {
            if (!m_main)
                return std::nullopt;
            event->window = *m_main;
        }
        return event;
    }

    // A press holds the mouse for its window until every button is up, as on a desktop.
    std::optional<BackendEvent> to_window(const MouseEvent& mouse) {
        std::optional<BackendWindowId> id = m_capture ? m_capture : window_at(mouse.position());
        if (!id)
            return std::nullopt;
        const Placed& placed = *m_windows.at(*id);
        const bool press =
            mouse.type() == Event::Type::MouseDown || mouse.type() == Event::Type::DoubleClick;
        // The frame a box stands in takes no input.
        if (!m_capture && !placed.client.contains(mouse.position()))
            return std::nullopt;
        if (press)
            m_capture = id;
        else if (mouse.type() == Event::Type::MouseUp && mouse.buttons() == MouseButtons{})
            m_capture.reset();
        const Point at = mouse.position() - placed.client.origin();
        return BackendEvent{
            *id, MouseEvent(mouse.type(), at, mouse.button(), mouse.buttons(), mouse.modifiers())};
    }

    SdlInput m_input;
    std::uint32_t m_close_type;
    double m_ratio;
    int m_dpi;
    OwnedWindow m_canvas;
    Rect m_screen{0, 0, 1024, 768};
    std::map<BackendWindowId, std::unique_ptr<Placed>> m_windows;
    std::vector<BackendWindowId> m_order; // bottom first
    std::optional<BackendWindowId> m_main;
    std::optional<BackendWindowId> m_active;
    std::optional<BackendWindowId> m_capture;
    std::deque<BackendEvent> m_pending;
    BackendWindowId m_next_id = 1;
    bool m_first_frame_announced = false;
};

} // namespace

OpenedBackend open_browser_backend() {
    // Keys reach the program only while its canvas has the page's focus.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {nullptr, std::string("cannot start the browser's display: ") + SDL_GetError()};
    }
    SDL_StopTextInput(); // nothing here takes text
    const Uint32 first = SDL_RegisterEvents(2);
    if (first == Uint32(-1)) {
        SDL_Quit();
        return {nullptr, "cannot start the browser's display: no event types left"};
    }
    browser::set_close_request_type(first + 1);
    return {std::make_unique<BrowserBackend>(first, first + 1, browser::device_pixel_ratio()), {}};
}

} // namespace ui

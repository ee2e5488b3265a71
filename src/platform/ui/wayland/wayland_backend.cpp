#include "wayland_backend.h"

#include "connection.h"
#include "seat.h"
#include "toplevel.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace ui {
namespace {

using wayland::Connection;
using wayland::frame_insets;
using wayland::Toplevel;

constexpr int base_dpi = 96;

FrameInsets scaled(const FrameInsets& insets, int scale) {
    return {insets.left * scale, insets.top * scale, insets.right * scale, insets.bottom * scale};
}

int divided_up(int pixels, int scale) {
    return (pixels + scale - 1) / scale;
}

class WaylandBackend final : public Backend {
public:
    WaylandBackend(std::unique_ptr<Connection> connection, std::string app_id)
        : m_connection(std::move(connection)), m_app_id(std::move(app_id)),
          m_scale(m_connection->globals().largest_scale()),
          m_seat(
              *m_connection, [this](wl_surface* surface) { return owner_of(surface); },
              [this](wl_surface* surface) { return keyboard_owner_of(surface); }, m_scale) {
        Connection::install_signal_handlers();
    }

    ~WaylandBackend() override {
        m_windows.clear();
        Connection::restore_signal_handlers();
    }

    std::optional<BackendWindowId> create_window(const WindowRequest& request) override {
        const BackendWindowId id = m_next_id++;
        Toplevel* parent = nullptr;
        if (request.owner) {
            if (const auto it = m_windows.find(*request.owner); it != m_windows.end())
                parent = it->second.window.get();
        }
        auto window = Toplevel::make(*m_connection, id, logical_client_of(request), m_scale,
                                     request, m_app_id, parent);
        if (!window)
            return std::nullopt;
        m_windows[id] = {std::move(window), request.outer.origin()};
        return id;
    }

    void destroy_window(BackendWindowId id) override {
        m_seat.forget(id);
        std::erase(m_shown_order, id);
        m_windows.erase(id);
    }

    void set_title(BackendWindowId id, std::string_view utf8) override {
        if (Toplevel* window = find(id))
            window->set_title(utf8);
    }

    // The compositor takes the icon from the desktop entry the app id names.
    void set_icon(BackendWindowId, std::span<const IconImage>) override {}

    // Clients do not place their windows on Wayland: the position is only kept.
    void set_outer_rect(BackendWindowId id, const Rect& outer) override {
        const auto it = m_windows.find(id);
        if (it == m_windows.end())
            return;
        it->second.origin = outer.origin();
        const Rect client = scaled(frame_insets, m_scale).client_of(outer);
        it->second.window->set_logical_size(
            {divided_up(client.width, m_scale), divided_up(client.height, m_scale)});
    }

    WindowGeometry geometry(BackendWindowId id) const override {
        const auto it = m_windows.find(id);
        if (it == m_windows.end())
            return {};
        const FrameInsets frame = scaled(frame_insets, m_scale);
        const Size size = it->second.window->pixel_size();
        const Rect client = Rect::at(it->second.origin + Point{frame.left, frame.top}, size);
        return {frame.outer_of(client), client};
    }

    void show(BackendWindowId id) override {
        Toplevel* window = find(id);
        if (!window)
            return;
        std::erase(m_shown_order, id);
        m_shown_order.push_back(id);
        if (!window->show() && !m_connection->is_lost())
            m_connection->queue(id, CloseEvent{});
    }

    void hide(BackendWindowId id) override {
        std::erase(m_shown_order, id);
        if (Toplevel* window = find(id))
            window->hide();
    }

    // The compositor gives the keyboard to the window it maps, and keeps a parent's dialog
    // above it; a client cannot take the focus itself.
    void activate(BackendWindowId) override {}

    std::optional<Surface> surface(BackendWindowId id) override {
        Toplevel* window = find(id);
        return window ? window->pixels() : std::nullopt;
    }

    void present(BackendWindowId id, const gdi::PixelView& pixels,
                 std::span<const Rect> rects) override {
        if (Toplevel* window = find(id)) {
            window->present(pixels, rects);
            (void)m_connection->flush();
        }
    }

    bool has_pending_event() override {
        if (!m_connection->has_queued() && !m_connection->is_lost())
            (void)m_connection->dispatch_until(Connection::Clock::now());
        refresh_windows();
        m_seat.repeat_due_keys();
        return m_connection->has_queued();
    }

    std::optional<BackendEvent> wait_event() override { return wait(std::nullopt); }

    std::optional<BackendEvent>
    wait_event_until(std::chrono::steady_clock::time_point deadline) override {
        return wait(deadline);
    }

    void wake() override { m_connection->wake(); }

    std::chrono::steady_clock::time_point now() const override {
        return std::chrono::steady_clock::now();
    }

    int dpi() const override { return base_dpi * m_scale; }

    Rect screen_rect() const override {
        const Size logical = m_connection->globals().logical_output_size();
        return {0, 0, logical.width * m_scale, logical.height * m_scale};
    }

private:
    struct Shown {
        std::unique_ptr<Toplevel> window;
        Point origin; // where the window system last put it
    };

    // A sizeable window's outer size is its designed one, in the compositor's units; a
    // dialog's is in pixels at the density, and so is the frame it was laid out with.
    Size logical_client_of(const WindowRequest& request) const {
        if (request.kind == WindowKind::Sizeable) {
            const Rect client = frame_insets.client_of(request.outer);
            return {client.width, client.height};
        }
        const Rect client = scaled(frame_insets, m_scale).client_of(request.outer);
        return {divided_up(client.width, m_scale), divided_up(client.height, m_scale)};
    }

    std::optional<BackendEvent> wait(std::optional<Connection::Clock::time_point> deadline) {
        for (;;) {
            m_seat.repeat_due_keys();
            if (std::optional<BackendEvent> event = m_connection->take())
                return event;
            if (m_connection->is_lost())
                return std::nullopt;
            if (deadline && Connection::Clock::now() >= *deadline)
                return BackendEvent{0, Wakeup{}};
            std::optional<Connection::Clock::time_point> until = deadline;
            if (const auto repeat = m_seat.repeat_deadline())
                until = until ? std::min(*until, *repeat) : *repeat;
            (void)m_connection->dispatch_until(until);
            refresh_windows();
        }
    }

    // What the compositor's events changed in the windows' frames shows now, outside its
    // listeners, which must not wait for it.
    void refresh_windows() {
        for (auto& [id, shown] : m_windows)
            shown.window->refresh();
    }

    Toplevel* find(BackendWindowId id) const {
        const auto it = m_windows.find(id);
        return it == m_windows.end() ? nullptr : it->second.window.get();
    }

    wayland::SurfaceOwner owner_of(wl_surface* surface) const {
        for (const auto& [id, shown] : m_windows) {
            Toplevel& window = *shown.window;
            if (window.surface() == surface)
                return {id, window.scale()};
            if (window.owns_frame_surface(surface))
                return {id, window.scale(), &window};
        }
        return {};
    }

    // The compositor gives the keyboard to a window's surface. Where it names none of ours,
    // the keys go to the window shown last, the one in front, which is the box while one is
    // open.
    BackendWindowId keyboard_owner_of(wl_surface* surface) const {
        if (const BackendWindowId id = owner_of(surface).id)
            return id;
        return m_shown_order.empty() ? 0 : m_shown_order.back();
    }

    std::unique_ptr<Connection> m_connection;
    std::string m_app_id;
    std::vector<BackendWindowId> m_shown_order; // shown last, last
    int m_scale;
    std::map<BackendWindowId, Shown> m_windows;
    wayland::Seat m_seat; // after the windows: it asks them whose a surface is
    BackendWindowId m_next_id = 1;
};

} // namespace

std::optional<OpenedWayland> open_wayland_backend(const WaylandBackendOptions& options) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        return std::nullopt;
    // The client library would say so on standard error itself; the display is then another's
    // to find, or to report missing.
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    if (name[0] != '/' && (!runtime_dir || !*runtime_dir))
        return std::nullopt;
    Connection::Opened opened = Connection::open(name);
    if (!opened.connection) {
        // No compositor answers there: the display is another's to find.
        if (!opened.answered)
            return std::nullopt;
        return OpenedWayland{nullptr, std::move(opened.error)};
    }
    return OpenedWayland{
        std::make_unique<WaylandBackend>(std::move(opened.connection), options.app_id), {}};
}

} // namespace ui

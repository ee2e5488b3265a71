#include "toplevel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ui::wayland {
namespace {

// How long a window waits to be told its size when it is first shown.
constexpr std::chrono::seconds first_configure_patience{5};
// The smallest a window may be made by its frame: the title bar's buttons and a little.
constexpr gdi::Size smallest_content{3 * frame_button_width + 40, 40};

gdi::Size window_size(const FrameShape& shape) {
    return window_rect(shape).size();
}

gdi::Size content_in(gdi::Size window) {
    const FrameShape none{};
    const gdi::Size frame = window_size(none);
    return {window.width - frame.width, window.height - frame.height};
}

} // namespace

Toplevel::Toplevel(Connection& connection, BackendWindowId id, gdi::Size logical, int scale,
                   bool sizeable)
    : m_connection(connection), m_id(id), m_logical(logical), m_scale(scale), m_sizeable(sizeable) {
}

std::unique_ptr<Toplevel> Toplevel::make(Connection& connection, BackendWindowId id,
                                         gdi::Size logical, int scale, const WindowRequest& request,
                                         const std::string& app_id, Toplevel* parent) {
    const bool sizeable = request.kind == WindowKind::Sizeable;
    std::unique_ptr<Toplevel> window(
        new Toplevel(connection, id, at_least_a_pixel(logical), scale, sizeable));
    window->m_frame = Frame::make(connection.globals(), scale, sizeable);
    if (!window->m_frame || !window->make_content() || !window->make_role(app_id, parent))
        return nullptr;
    window->set_title(request.title);
    window->set_size_limits();
    return window;
}

// The content is a subsurface of the frame's window surface, where the frame leaves room.
bool Toplevel::make_content() {
    const Globals& globals = m_connection.globals();
    m_surface.reset(wl_compositor_create_surface(globals.compositor()));
    if (!m_surface)
        return false;
    wl_surface_set_buffer_scale(m_surface.get(), m_scale);
    m_content.reset(wl_subcompositor_get_subsurface(globals.subcompositor(), m_surface.get(),
                                                    m_frame->window_surface()));
    if (!m_content)
        return false;
    const gdi::Point origin = Frame::content_origin();
    wl_subsurface_set_position(m_content.get(), origin.x, origin.y);
    return true;
}

bool Toplevel::make_role(const std::string& app_id, const Toplevel* parent) {
    m_xdg_surface.reset(
        xdg_wm_base_get_xdg_surface(m_connection.globals().shell(), m_frame->window_surface()));
    if (!m_xdg_surface)
        return false;
    xdg_surface_add_listener(m_xdg_surface.get(), &surface_listener, this);
    m_toplevel.reset(xdg_surface_get_toplevel(m_xdg_surface.get()));
    if (!m_toplevel)
        return false;
    xdg_toplevel_add_listener(m_toplevel.get(), &toplevel_listener, this);
    xdg_toplevel_set_app_id(m_toplevel.get(), app_id.c_str());
    if (parent)
        xdg_toplevel_set_parent(m_toplevel.get(), parent->m_toplevel.get());
    return true;
}

Toplevel::~Toplevel() {
    m_toplevel.reset();
    m_xdg_surface.reset();
    m_content.reset();
    m_surface.reset();
    m_frame.reset();
    m_buffers.reset();
    m_retired.reset();
    (void)m_connection.flush();
}

// In the shell's units, the window's with its frame: a dialog keeps the size it was made with.
void Toplevel::set_size_limits() {
    FrameShape shape;
    shape.content = m_sizeable ? smallest_content : m_logical;
    const gdi::Size smallest = window_size(shape);
    xdg_toplevel_set_min_size(m_toplevel.get(), smallest.width, smallest.height);
    if (!m_sizeable)
        xdg_toplevel_set_max_size(m_toplevel.get(), smallest.width, smallest.height);
}

void Toplevel::set_title(std::string_view utf8) {
    const std::string title(utf8);
    xdg_toplevel_set_title(m_toplevel.get(), title.c_str());
    m_frame->set_title(title);
}

void Toplevel::set_logical_size(gdi::Size logical) {
    logical = at_least_a_pixel(logical);
    if (logical == m_logical)
        return;
    m_logical = logical;
    m_stale = true;
    m_presented = false;
    if (!m_sizeable)
        set_size_limits();
}

// The first commit has no buffer: the shell answers it with the window's first configuration.
bool Toplevel::show() {
    if (m_shown)
        return true;
    m_shown = true;
    wl_surface_commit(m_frame->window_surface());
    const auto deadline = Connection::Clock::now() + first_configure_patience;
    while (!m_configured && Connection::Clock::now() < deadline) {
        if (!m_connection.dispatch_until(deadline))
            return false;
    }
    return m_configured;
}

// A surface without a buffer is unmapped, and its frame with it. Shown again, it starts over
// with a first commit and a first configuration.
void Toplevel::hide() {
    if (!m_shown)
        return;
    m_shown = false;
    m_configured = false;
    m_presented = false;
    m_frame->unmap();
    wl_surface_commit(m_frame->window_surface());
    (void)m_connection.flush();
}

// The window surface's commit shows what its subsurfaces committed since, all at once.
void Toplevel::commit_window() {
    wl_surface_commit(m_frame->window_surface());
    m_frame->window_committed();
    m_commit_wanted = false;
}

const xdg_surface_listener Toplevel::surface_listener = {
    .configure = [](void* data, xdg_surface*,
                    std::uint32_t serial) { static_cast<Toplevel*>(data)->configured(serial); },
};

const xdg_toplevel_listener Toplevel::toplevel_listener = {
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array* states) {
            auto& pending = static_cast<Toplevel*>(data)->m_pending;
            pending = {{std::max(width, 0), std::max(height, 0)}, false, false};
            const auto* state = static_cast<const std::uint32_t*>(states->data);
            for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
                if (state[i] == XDG_TOPLEVEL_STATE_MAXIMIZED)
                    pending.maximised = true;
                else if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED)
                    pending.active = true;
            }
        },
    .close =
        [](void* data, xdg_toplevel*) {
            auto& self = *static_cast<Toplevel*>(data);
            self.m_connection.queue(self.m_id, CloseEvent{});
        },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

// The configuration is taken at once; it shows at the next commit, the content's new pixels
// where the size changed, else the frame's alone (refresh()).
void Toplevel::configured(std::uint32_t serial) {
    xdg_surface_ack_configure(m_xdg_surface.get(), serial);
    const bool was_maximised = m_frame->shape().maximised;
    m_frame->set_active(m_pending.active);
    m_frame->set_maximised(m_pending.maximised);
    // A shell that leaves the size to the window after it was maximised gets the size it had
    // before.
    if (m_pending.maximised && !was_maximised)
        m_restored = m_logical;
    gdi::Size logical = m_logical;
    if (m_sizeable && !m_pending.window.is_empty())
        logical = at_least_a_pixel(content_in(m_pending.window));
    else if (was_maximised && !m_pending.maximised && m_restored)
        logical = *m_restored;
    const bool resized = logical != m_logical;
    if (resized)
        set_logical_size(logical);
    m_commit_wanted = true;
    const bool first = !std::exchange(m_configured, true);
    if (resized)
        m_connection.queue(m_id, Reconfigured{});
    if (first)
        m_connection.queue(m_id, Exposure{});
}

bool Toplevel::shows_current_size() const {
    return m_shown && m_configured && m_presented && !m_stale;
}

void Toplevel::refresh() {
    if (!shows_current_size() || !(m_commit_wanted || m_frame->is_stale()))
        return;
    if (!m_frame->update(m_logical))
        return; // drawn when the compositor lets go of a buffer, or with the next pixels
    commit_window();
    (void)m_connection.flush();
}

FramePart Toplevel::frame_pointer_at(const wl_surface* surface, double x, double y) {
    return m_frame->pointer_at(surface, x, y);
}

void Toplevel::frame_pointer_left() {
    m_frame->pointer_left();
}

void Toplevel::frame_button(wl_seat* seat, std::uint32_t serial, std::uint32_t time,
                            std::uint32_t button, bool pressed) {
    const FrameAction action = m_frame->pointer_button(int(button), pressed, time);
    xdg_toplevel* toplevel = m_toplevel.get();
    switch (action.kind) {
    case FrameAction::Kind::None:
        break;
    case FrameAction::Kind::Move:
        xdg_toplevel_move(toplevel, seat, serial);
        break;
    case FrameAction::Kind::Resize:
        // The parts' edge flags are the shell's own, four bits higher.
        xdg_toplevel_resize(toplevel, seat, serial, std::uint32_t(action.part) >> 4);
        break;
    case FrameAction::Kind::WindowMenu:
        xdg_toplevel_show_window_menu(toplevel, seat, serial, action.at.x, action.at.y);
        break;
    case FrameAction::Kind::Minimise:
        xdg_toplevel_set_minimized(toplevel);
        break;
    case FrameAction::Kind::ToggleMaximised:
        if (m_frame->shape().maximised)
            xdg_toplevel_unset_maximized(toplevel);
        else
            xdg_toplevel_set_maximized(toplevel);
        break;
    case FrameAction::Kind::Close:
        m_connection.queue(m_id, CloseEvent{});
        break;
    }
}

bool Toplevel::ensure_buffers() {
    if (m_buffers && !m_stale)
        return true;
    auto buffers = ShmBuffers::make(m_connection.globals().shm(), pixel_size());
    if (!buffers)
        return false;
    m_retired = std::move(m_buffers);
    m_buffers = std::move(buffers);
    m_stale = false;
    ++m_serial;
    return true;
}

std::optional<Surface> Toplevel::pixels() {
    m_retired.reset();
    if (!ensure_buffers())
        return std::nullopt;
    return Surface{m_buffers->view(), m_serial};
}

void Toplevel::present(const gdi::PixelView& drawn, std::span<const Rect> rects) {
    if (!m_shown || !m_configured)
        return;
    const bool in_place = m_buffers && !m_stale && drawn.data == m_buffers->view().data;
    // Pixels of the size the compositor was told, or none: a buffer of the old size would
    // contradict the frame until the window system takes the new one.
    if (!in_place) {
        if (m_stale && m_buffers && drawn.data == m_buffers->view().data)
            return;
        if (!ensure_buffers())
            return;
        const gdi::PixelView& view = m_buffers->view();
        const Rect area =
            Rect{0, 0, view.width, view.height}.intersected({0, 0, drawn.width, drawn.height});
        for (const Rect& rect : rects) {
            const Rect r = rect.intersected(area);
            for (int y = r.y; y < r.bottom(); ++y)
                std::memcpy(view.row32(y) + r.x, drawn.row32(y) + r.x, std::size_t(r.width) * 4);
        }
    }
    // A frame that cannot be drawn now keeps its last picture, and is drawn again later.
    (void)m_frame->update(m_logical);
    const gdi::Size window = window_size(m_frame->shape());
    xdg_surface_set_window_geometry(m_xdg_surface.get(), 0, 0, window.width, window.height);
    wl_surface* surface = m_surface.get();
    wl_surface_attach(surface, m_buffers->current(), 0, 0);
    for (const Rect& rect : rects) {
        if (wl_surface_get_version(surface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
            wl_surface_damage_buffer(surface, rect.x, rect.y, rect.width, rect.height);
        else
            wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
    }
    wl_surface_commit(surface);
    commit_window();
    m_presented = true;
    // The other buffer is usually let go of as soon as the compositor has taken this one.
    const auto deadline = Connection::Clock::now() + std::chrono::milliseconds(100);
    m_buffers->swap_after_commit(rects, [&] {
        return Connection::Clock::now() < deadline && m_connection.dispatch_until(deadline);
    });
}

} // namespace ui::wayland

#include "toplevel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ui::wayland {
namespace {

libdecor_frame_interface frame_interface = {};

// How long a window waits to be told its size when it is first shown.
constexpr std::chrono::seconds first_configure_patience{5};

} // namespace

Toplevel::Toplevel(Connection& connection, BackendWindowId id, gdi::Size logical, int scale,
                   bool sizeable)
    : m_connection(connection), m_id(id), m_logical(logical), m_scale(scale), m_sizeable(sizeable) {
}

std::unique_ptr<Toplevel> Toplevel::make(Connection& connection, BackendWindowId id,
                                         gdi::Size logical, int scale, const WindowRequest& request,
                                         const std::string& app_id, Toplevel* parent) {
    frame_interface.configure = &Toplevel::configure;
    frame_interface.close = &Toplevel::close;
    frame_interface.commit = &Toplevel::commit;
    frame_interface.dismiss_popup = &Toplevel::dismiss_popup;
    const bool sizeable = request.kind == WindowKind::Sizeable;
    std::unique_ptr<Toplevel> window(
        new Toplevel(connection, id, at_least_a_pixel(logical), scale, sizeable));
    window->m_surface.reset(wl_compositor_create_surface(connection.globals().compositor()));
    if (!window->m_surface)
        return nullptr;
    wl_surface_set_buffer_scale(window->m_surface.get(), scale);
    window->m_frame.reset(libdecor_decorate(connection.decorations(), window->m_surface.get(),
                                            &frame_interface, window.get()));
    if (!window->m_frame)
        return nullptr;
    libdecor_frame* frame = window->m_frame.get();
    libdecor_frame_set_title(frame, std::string(request.title).c_str());
    libdecor_frame_set_app_id(frame, app_id.c_str());
    if (!sizeable) {
        libdecor_frame_unset_capabilities(frame, libdecor_capabilities(LIBDECOR_ACTION_RESIZE |
                                                                       LIBDECOR_ACTION_FULLSCREEN |
                                                                       LIBDECOR_ACTION_MINIMIZE));
        libdecor_frame_set_min_content_size(frame, window->m_logical.width,
                                            window->m_logical.height);
        libdecor_frame_set_max_content_size(frame, window->m_logical.width,
                                            window->m_logical.height);
    }
    if (parent)
        libdecor_frame_set_parent(frame, parent->m_frame.get());
    return window;
}

Toplevel::~Toplevel() {
    // The frame goes first: it holds on to the surface it decorates.
    m_frame.reset();
    m_surface.reset();
    m_buffers.reset();
    m_retired.reset();
    (void)m_connection.flush();
}

void Toplevel::set_title(std::string_view utf8) {
    libdecor_frame_set_title(m_frame.get(), std::string(utf8).c_str());
}

void Toplevel::set_logical_size(gdi::Size logical) {
    logical = at_least_a_pixel(logical);
    if (logical == m_logical)
        return;
    m_logical = logical;
    m_stale = true;
    if (!m_sizeable) {
        libdecor_frame_set_min_content_size(m_frame.get(), logical.width, logical.height);
        libdecor_frame_set_max_content_size(m_frame.get(), logical.width, logical.height);
    }
    if (m_configured)
        commit_frame(nullptr);
}

bool Toplevel::show() {
    if (m_shown)
        return true;
    m_shown = true;
    libdecor_frame_map(m_frame.get());
    const auto deadline = Connection::Clock::now() + first_configure_patience;
    while (!m_configured && Connection::Clock::now() < deadline) {
        if (!m_connection.dispatch_until(deadline))
            return false;
    }
    return m_configured;
}

// A surface without a buffer is unmapped; the frame goes with it. Shown again, it is
// configured anew.
void Toplevel::hide() {
    if (!m_shown)
        return;
    m_shown = false;
    m_configured = false;
    libdecor_frame_close(m_frame.get());
    wl_surface_attach(m_surface.get(), nullptr, 0, 0);
    wl_surface_commit(m_surface.get());
    (void)m_connection.flush();
}

void Toplevel::configure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    auto& self = *static_cast<Toplevel*>(data);
    int width = 0;
    int height = 0;
    // No size is the compositor leaving it to the window.
    if (!libdecor_configuration_get_content_size(configuration, frame, &width, &height) ||
        width <= 0 || height <= 0) {
        width = self.m_logical.width;
        height = self.m_logical.height;
    }
    const gdi::Size logical{width, height};
    const bool resized = logical != self.m_logical;
    self.m_logical = logical;
    if (resized)
        self.m_stale = true;
    self.commit_frame(configuration);
    const bool first = !std::exchange(self.m_configured, true);
    if (resized)
        self.m_connection.queue(self.m_id, Reconfigured{});
    if (first)
        self.m_connection.queue(self.m_id, Exposure{});
}

void Toplevel::commit_frame(libdecor_configuration* configuration) {
    libdecor_state* state = libdecor_state_new(m_logical.width, m_logical.height);
    libdecor_frame_commit(m_frame.get(), state, configuration);
    libdecor_state_free(state);
}

void Toplevel::close(libdecor_frame*, void* data) {
    auto& self = *static_cast<Toplevel*>(data);
    self.m_connection.queue(self.m_id, CloseEvent{});
}

// The decoration changed on its own (the pointer over a button, say): the surface carries it.
void Toplevel::commit(libdecor_frame*, void* data) {
    wl_surface_commit(static_cast<Toplevel*>(data)->m_surface.get());
}

void Toplevel::dismiss_popup(libdecor_frame*, const char*, void*) {}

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
    wl_surface* surface = m_surface.get();
    wl_surface_attach(surface, m_buffers->current(), 0, 0);
    for (const Rect& rect : rects) {
        if (wl_surface_get_version(surface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
            wl_surface_damage_buffer(surface, rect.x, rect.y, rect.width, rect.height);
        else
            wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
    }
    wl_surface_commit(surface);
    // The other buffer is usually let go of as soon as the compositor has taken this one.
    const auto deadline = Connection::Clock::now() + std::chrono::milliseconds(100);
    m_buffers->swap_after_commit(rects, [&] {
        return Connection::Clock::now() < deadline && m_connection.dispatch_until(deadline);
    });
}

} // namespace ui::wayland

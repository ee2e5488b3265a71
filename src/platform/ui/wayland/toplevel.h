#pragma once

// One window of the backend: an xdg toplevel in a frame of its own, the content a subsurface
// of the frame's window surface, and the two buffers the content's pixels are drawn in.
//
// Sizes: the compositor's units (logical) are what the shell and the user's resizing speak;
// the pixels are `scale` times as many each way, committed at that buffer scale, so that the
// compositor shows them one for one. The client area the window system sees is in pixels.

#include "connection.h"
#include "frame.h"
#include "owned_proxy.h"
#include "seat.h"
#include "shm_buffers.h"
#include "xdg-shell-client-protocol.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace ui::wayland {

// What the frame adds round the content, in the compositor's units: the title bar above it and
// the outline each side. The designed outer size of 620 by 614 thus leaves a client area of
// 618 by 589 at every scale.
inline constexpr FrameInsets frame_insets{frame_outline, title_bar_height + frame_outline,
                                          frame_outline, frame_outline};

class Toplevel final : public FramePointer {
public:
    // Hidden until shown; `logical` is the content's size asked for. Null if the compositor
    // gives no surface or frame.
    [[nodiscard]] static std::unique_ptr<Toplevel>
    make(Connection&, BackendWindowId, gdi::Size logical, int scale, const WindowRequest&,
         const std::string& app_id, Toplevel* parent);
    ~Toplevel();
    Toplevel(const Toplevel&) = delete;
    Toplevel& operator=(const Toplevel&) = delete;

    [[nodiscard]] BackendWindowId id() const { return m_id; }
    // The content's surface, where the window system's input comes from.
    [[nodiscard]] wl_surface* surface() const { return m_surface.get(); }
    [[nodiscard]] bool owns_frame_surface(const wl_surface* surface) const {
        return m_frame->owns(surface);
    }
    [[nodiscard]] int scale() const { return m_scale; }
    [[nodiscard]] gdi::Size pixel_size() const {
        return {m_logical.width * m_scale, m_logical.height * m_scale};
    }

    void set_title(std::string_view utf8);
    void set_logical_size(gdi::Size);
    // Maps the window and waits for the compositor's first word on its size. False if none
    // came (the connection lost, say).
    bool show();
    void hide();
    [[nodiscard]] bool is_shown() const { return m_shown; }

    // The buffers' pixels, made anew at the current size when asked after a change of size;
    // those they replace are freed then, not before.
    [[nodiscard]] std::optional<Surface> pixels();
    // Commits the buffer the pixels were drawn in, copying them there first if they are not
    // the buffers' own, with the frame as it now stands.
    void present(const gdi::PixelView&, std::span<const Rect>);
    // Shows what changed since the last commit without new pixels: the frame drawn again (the
    // pointer over a button, the window activated), a configuration taken.
    void refresh();

    FramePart frame_pointer_at(const wl_surface*, double x, double y) override;
    void frame_pointer_left() override;
    void frame_button(wl_seat*, std::uint32_t serial, std::uint32_t time, std::uint32_t button,
                      bool pressed) override;

private:
    Toplevel(Connection&, BackendWindowId, gdi::Size logical, int scale, bool sizeable);
    static const xdg_surface_listener surface_listener;
    static const xdg_toplevel_listener toplevel_listener;
    [[nodiscard]] bool make_content();
    [[nodiscard]] bool make_role(const std::string& app_id, const Toplevel* parent);
    void configured(std::uint32_t serial);
    void set_size_limits();
    [[nodiscard]] bool shows_current_size() const;
    bool ensure_buffers();
    void commit_window();

    Connection& m_connection;
    BackendWindowId m_id;
    gdi::Size m_logical;
    int m_scale;
    bool m_sizeable;
    std::unique_ptr<Frame> m_frame;
    OwnedProxy<wl_surface> m_surface;
    OwnedProxy<wl_subsurface> m_content;
    OwnedProxy<xdg_surface> m_xdg_surface;
    OwnedProxy<xdg_toplevel> m_toplevel;
    std::unique_ptr<ShmBuffers> m_buffers;
    std::unique_ptr<ShmBuffers> m_retired; // replaced, still drawn in until pixels() is asked
    std::uint64_t m_serial = 0;
    bool m_shown = false;
    bool m_configured = false;
    bool m_stale = true;                 // the buffers do not have the size the window has
    bool m_presented = false;            // the content shows a buffer of the window's size
    bool m_commit_wanted = false;        // a configuration taken, not yet committed
    std::optional<gdi::Size> m_restored; // the size before the window was maximised
    // What the shell's configuration says, taken when the surface's configure ends it.
    struct Pending {
        gdi::Size window; // 0 by 0: the window's choice
        bool maximised = false;
        bool active = false;
    } m_pending;
};

} // namespace ui::wayland

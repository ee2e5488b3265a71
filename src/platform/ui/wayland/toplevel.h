#pragma once

// One window of the backend: a surface in a frame the decoration library draws, and the two
// buffers its pixels are drawn in.
//
// Sizes: the compositor's units (logical) are what the frame and the user's resizing speak;
// the pixels are `scale` times as many each way, committed at that buffer scale, so that the
// compositor shows them one for one. The client area the window system sees is in pixels.

#include "connection.h"
#include "owned_proxy.h"
#include "shm_buffers.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace ui::wayland {

// What the frame is taken to add round the content, in the compositor's units: the decoration
// plugin's title bar of 24 above it, and a unit each side for the edges it resizes by. The
// designed outer size of 620 by 614 thus leaves a client area of 618 by 589 at every scale.
inline constexpr FrameInsets decoration_insets{1, 24, 1, 1};

class Toplevel {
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
    [[nodiscard]] wl_surface* surface() const { return m_surface.get(); }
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
    // the buffers' own.
    void present(const gdi::PixelView&, std::span<const Rect>);

private:
    Toplevel(Connection&, BackendWindowId, gdi::Size logical, int scale, bool sizeable);
    static void configure(libdecor_frame*, libdecor_configuration*, void*);
    static void close(libdecor_frame*, void*);
    static void commit(libdecor_frame*, void*);
    static void dismiss_popup(libdecor_frame*, const char*, void*);
    void commit_frame(libdecor_configuration*);
    bool ensure_buffers();

    Connection& m_connection;
    BackendWindowId m_id;
    gdi::Size m_logical;
    int m_scale;
    bool m_sizeable;
    OwnedProxy<wl_surface> m_surface;
    Owned<libdecor_frame, libdecor_frame_unref> m_frame;
    std::unique_ptr<ShmBuffers> m_buffers;
    std::unique_ptr<ShmBuffers> m_retired; // replaced, still drawn in until pixels() is asked
    std::uint64_t m_serial = 0;
    bool m_shown = false;
    bool m_configured = false;
    bool m_stale = true; // the buffers do not have the size the window has
};

} // namespace ui::wayland

#pragma once

// The frame round one window's content (frame_layout.h has its parts' places). Its outline is
// the window's own surface, the one the shell knows, with the window's top-left corner at its
// origin; the title bar, the margin to resize by and the content are subsurfaces of it. (A
// shell may place a window by its surface alone: this way all of the frame is placed with it.)
// The frame draws itself at the window's scale, so it is as sharp as the content, and commits
// only its subsurfaces: what changed shows at the window surface's next commit, the owner's,
// frame and content together. It tells what the pointer does on it; the owner asks the shell
// for that.

#include "buffer_pair.h"
#include "frame_layout.h"
#include "globals.h"
#include "platform/gdi/owned_handles.h"
#include "solid_surface.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui::wayland {

struct FrameAction {
    enum class Kind : std::uint8_t {
        None,
        Move,
        Resize, // by `part`'s edges
        WindowMenu,
        Minimise,
        ToggleMaximised,
        Close
    };
    Kind kind = Kind::None;
    FramePart part = FramePart::None;
    gdi::Point at; // where the window menu opens, on the window surface
};

class Frame {
public:
    // Null if the compositor gives no surfaces or memory fails.
    [[nodiscard]] static std::unique_ptr<Frame> make(const Globals&, int scale, bool sizeable);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The surface to give the window's role, and where the content stands on it.
    [[nodiscard]] wl_surface* window_surface() const { return m_outline->surface(); }
    [[nodiscard]] static gdi::Point content_origin() { return -window_rect(FrameShape{}).origin(); }
    [[nodiscard]] bool owns(const wl_surface*) const;
    [[nodiscard]] const FrameShape& shape() const { return m_shape; }

    void set_title(std::string);
    void set_active(bool);
    void set_maximised(bool);
    // Whether it must be drawn again before the content's next commit.
    [[nodiscard]] bool is_stale() const { return m_stale; }
    // Lays the frame out round content of `size` units and draws what changed. False if the
    // title bar could not be drawn (memory, or both its buffers still the compositor's); it
    // stays stale then.
    bool update(gdi::Size content);
    // The window surface shows nothing from its next commit on, and so neither does the rest.
    void unmap();
    // The window surface was committed: buffers that the committed state replaced can go, since
    // the compositor takes the commit before their destruction.
    void window_committed();

    // The pointer over one of the frame's surfaces, at surface coordinates in units: what a
    // press there would do (for the pointer's shape).
    FramePart pointer_at(const wl_surface*, double x, double y);
    void pointer_left();
    [[nodiscard]] FrameAction pointer_button(int button, bool pressed, std::uint32_t time);

private:
    Frame(const Globals& globals, int scale) : m_globals(globals), m_scale(scale) {}
    void set_hovered(FramePart);
    [[nodiscard]] FrameAction press(int button, std::uint32_t time);
    [[nodiscard]] FrameAction release();
    bool draw_title_bar();

    const Globals& m_globals;
    int m_scale;
    FrameShape m_shape;
    std::string m_title;
    bool m_active = true;
    bool m_stale = true;
    gdi::OwnedObject m_font;

    OwnedProxy<wl_surface> m_title_surface;
    OwnedProxy<wl_subsurface> m_title_subsurface;
    std::unique_ptr<BufferPair> m_title_buffers;
    std::unique_ptr<BufferPair> m_retired_title; // shown until the window surface's commit
    std::unique_ptr<SolidSurface> m_outline;
    std::unique_ptr<SolidSurface> m_margin;
    bool m_placed = false; // the surfaces stand round m_shape.content

    gdi::Point m_pointer; // relative to the content
    FramePart m_hovered = FramePart::None;
    FramePart m_pressed = FramePart::None; // a button held down
    std::uint32_t m_last_caption_press = 0;
    bool m_has_caption_press = false;
};

} // namespace ui::wayland

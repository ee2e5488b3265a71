#pragma once

// A window of its own on the display: the root of a tree of child windows, with a title, an
// icon, a framebuffer that the tree paints into, the keyboard focus among its windows and,
// when its content extent does not fit, scroll bars.
//
// Its own coordinates are those of its content: (0, 0) is the content's top-left corner, at
// the top-left of the client area until the content is scrolled. Children are placed in them.

#include "backend.h"
#include "damage.h"
#include "framebuffer.h"
#include "mouse_router.h"
#include "scroll_bars.h"
#include "tab_chain.h"
#include "timers.h"
#include "window.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class TopLevelWindow : public Window {
public:
    // Hidden until shown. `outer` is the screen rectangle with the frame; the client area is
    // what the display's frame leaves of it. An owned window stays above its owner.
    explicit TopLevelWindow(const Rect& outer, std::string_view title = {},
                            TopLevelWindow* owner = nullptr, WindowKind = WindowKind::Sizeable);
    ~TopLevelWindow() override;

    // False if the display refused the window; it then shows nothing and gets no input.
    [[nodiscard]] bool is_open() const { return m_id.has_value(); }
    // Whether the window has pixels to be drawn in, which it asks for once more if it has none.
    [[nodiscard]] bool can_draw() { return m_id && has_pixels(); }
    [[nodiscard]] BackendWindowId id() const { return m_id.value_or(0); }

    [[nodiscard]] const std::string& title() const { return m_title; }
    void set_title(std::string_view utf8);
    // From a 32-bit bitmap and, optionally, a 1-bit mask whose 1 bits are transparent. False
    // if a handle is not such a bitmap or the sizes differ.
    bool set_icon(HBITMAP colour, HBITMAP mask = nullptr);
    // The pictures, one a size, that the desktop picks from.
    void set_icon(std::span<const IconImage>);

    // Screen rectangles: with the frame, and the client area inside it.
    [[nodiscard]] Rect outer_rect() const { return m_geometry.outer; }
    [[nodiscard]] Rect client_rect() const { return m_geometry.client; }
    [[nodiscard]] Size client_size() const { return m_geometry.client.size(); }
    void set_outer_rect(const Rect&);
    // Keeps the outer top-left corner and sizes the frame round the requested client area.
    void set_client_size(Size);

    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    void activate();
    [[nodiscard]] bool is_active() const { return m_active; }

    // The window that keys go to: the focused child, or this window when none is.
    [[nodiscard]] Window& focus_holder() { return m_focused ? *m_focused : *this; }
    [[nodiscard]] Window* focused_child() const { return m_focused; }
    // nullptr gives the focus to this window itself. The old holder gets FocusOut and the
    // new one FocusIn, while the window is active; otherwise the choice waits for activation.
    void set_focused_window(Window*, FocusReason);
    void focus_next(TabDirection);
    // Called whenever the focus arrives on a window of this tree while it is active.
    std::function<void(Window&)> on_focus_arrived;

    // The size of everything the content holds; scroll bars appear when the client area is
    // smaller. The default, nothing, never needs them.
    [[nodiscard]] Size content_extent() const { return m_extent; }
    void set_content_extent(Size);
    [[nodiscard]] Point scroll_offset() const { return m_bars.offset(); }
    void scroll_to(Point);
    [[nodiscard]] const ScrollBars& scroll_bars() const { return m_bars; }
    // The client area left to the content, in client coordinates.
    [[nodiscard]] Rect view_rect() const { return m_bars.view(); }

    [[nodiscard]] const Framebuffer& framebuffer() const { return m_framebuffer; }
    // Damage in client coordinates; the window system paints it when its queue is empty.
    void damage_framebuffer(const Rect&);
    void damage_all() { damage_framebuffer(Rect::at({}, client_size())); }
    [[nodiscard]] bool has_damage() const { return !m_damage.is_empty(); }

protected:
    // Hides the window; a window that should do more (or refuse) overrides this.
    void close_event(CloseEvent&) override;
    // Scrolls the content when no window below took the wheel.
    void wheel_event(WheelEvent&) override;

private:
    friend class Window;
    friend class WindowSystem;

    void visibility_changed() override;
    void forget(const Window&);
    void release_capture_inside(const Window& window) { m_mouse.release_capture_inside(window); }
    void cancel_mouse();
    bool apply_geometry();
    bool return_to(const WindowGeometry&);
    [[nodiscard]] bool has_pixels();
    void say_whether_drawn(bool drawn);
    void relayout();
    void send_focus(Window&, Event::Type, FocusReason);
    void set_repeat_timer(std::optional<std::chrono::milliseconds>);

    // What the window system hands on from the display.
    void mouse_input(const MouseEvent&);
    void wheel_input(const WheelEvent&);
    void key_input(const KeyEvent&);
    void activation_input(bool active);
    void close_input();
    void reconfigure_input();
    void paint(std::vector<std::exception_ptr>& errors);

    WindowSystem& m_system;
    std::optional<BackendWindowId> m_id;
    std::string m_title;
    WindowGeometry m_geometry;
    Framebuffer m_framebuffer;
    bool m_said_undrawn = false;
    Damage m_damage;
    ScrollBars m_bars;
    std::optional<Timers::Id> m_repeat_timer; // while a scroll bar's part is held
    Size m_extent;
    MouseRouter m_mouse;
    Window* m_focused = nullptr;
    bool m_active = false;
};

} // namespace ui

#pragma once

// A window: a rectangle of a top-level window's client area that paints itself and takes
// input. Child windows are positioned in their parent's coordinates and clipped to it; later
// children lie above earlier ones. The window does not own its children: whoever made a
// window destroys it, and a window destroyed before its children leaves them detached (they
// show nothing and get nothing).
//
// Coordinates: a window's own coordinates have (0, 0) at its top-left corner. Framebuffer
// coordinates are those of the top-level window's client area, where the pixels are: children
// of a scrolled top-level window sit at their position minus the scroll offset there.

#include "event.h"
#include "forward.h"
#include "geometry.h"

#include <vector>

namespace ui {

class Window {
public:
    Window(Window& parent, const Rect& rect);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] Window* parent() const { return m_parent; }
    // nullptr once the window has been detached from its top-level window.
    [[nodiscard]] TopLevelWindow* top_level() const { return m_top_level; }
    // Bottom first: the order of creation.
    [[nodiscard]] const std::vector<Window*>& children() const { return m_children; }
    [[nodiscard]] bool is_ancestor_of(const Window&) const;

    // In the parent's coordinates; a top-level window's is its client area at (0, 0).
    // A new size is told to the window's resize handler at once.
    [[nodiscard]] const Rect& rect() const { return m_rect; }
    void set_rect(const Rect&);
    [[nodiscard]] Size size() const { return m_rect.size(); }

    [[nodiscard]] bool is_visible() const { return m_visible; }
    void set_visible(bool);
    // Visible itself and every window above it, up to a shown top-level window.
    [[nodiscard]] bool is_visible_in_tree() const;

    [[nodiscard]] bool is_enabled() const { return m_enabled; }
    void set_enabled(bool);
    [[nodiscard]] bool is_enabled_in_tree() const;

    [[nodiscard]] bool is_tab_stop() const { return m_tab_stop; }
    void set_tab_stop(bool tab_stop) { m_tab_stop = tab_stop; }
    // The position among its siblings when Tab moves the focus; new windows come last.
    // Setting it moves the window there and the siblings after it up by one.
    [[nodiscard]] int tab_order() const;
    void set_tab_order(int);
    [[nodiscard]] const std::vector<Window*>& children_in_tab_order() const { return m_tab_list; }

    [[nodiscard]] bool can_take_focus() const;
    [[nodiscard]] bool has_focus() const;
    // Ignored unless can_take_focus(); on a top-level window, moves the focus to itself.
    void set_focus(FocusReason = FocusReason::Programmatic);

    // Records damage for the next paint; nothing is painted now.
    void invalidate();
    void invalidate(const Rect& local);

    // Where this window's (0, 0) lies in the framebuffer, and the part of it the window may
    // paint.
    [[nodiscard]] Point origin_in_framebuffer() const;
    [[nodiscard]] Rect clip_in_framebuffer() const;

    // The deepest visible window at `local` (this window's coordinates), itself if no child
    // is there.
    [[nodiscard]] Window& window_at(Point local);

    // The one place events enter a window. Input to a disabled window (or one inside a
    // disabled window) is dropped here; everything else goes to handle_event.
    void dispatch(Event&);

    // What the window paints besides its own paint and no window of its own does (PaintPart).
    // None by default.
    [[nodiscard]] virtual std::vector<PaintPart> paint_parts() const { return {}; }

protected:
    // Every event the window takes, in one call. The default hands each type to its handler
    // below; a window that takes its events elsewhere (a control's) overrides this instead.
    virtual void handle_event(Event&);
    virtual void paint_event(PaintEvent&);
    virtual void mousedown_event(MouseEvent&) {}
    virtual void mouseup_event(MouseEvent&) {}
    virtual void mousemove_event(MouseEvent&) {}
    virtual void doubleclick_event(MouseEvent&) {}
    virtual void wheel_event(WheelEvent& event) { event.ignore(); }
    virtual void keydown_event(KeyEvent& event) { event.ignore(); }
    virtual void keyup_event(KeyEvent& event) { event.ignore(); }
    virtual void focusin_event(FocusEvent&) {}
    virtual void focusout_event(FocusEvent&) {}
    virtual void resize_event(ResizeEvent&) {}
    virtual void close_event(CloseEvent&) {}
    virtual void activation_event(ActivationEvent&) {}

private:
    friend class TopLevelWindow;

    // For TopLevelWindow: the root of its own tree.
    struct RootTag {};
    Window(RootTag, TopLevelWindow& self);

    virtual void visibility_changed() {}
    void detach_children();
    void detach_from_top_level();
    void take_focus_away_if_inside();

    Window* m_parent = nullptr;
    TopLevelWindow* m_top_level = nullptr;
    std::vector<Window*> m_children;
    std::vector<Window*> m_tab_list;
    Rect m_rect;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_tab_stop = false;
};

} // namespace ui

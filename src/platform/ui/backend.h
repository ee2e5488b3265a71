#pragma once

// The seam between the window system and a display: top-level windows that show pixels the
// window system drew, and a stream of input. Each implementation is a library of its own
// (sdl/ for the program, headless/ for tests), which the program's start or a test picks and
// hands to the window system. Everything here runs on the user-interface thread, except
// wake().
//
// Geometry is in screen pixels. The outer rectangle of a window includes its frame and
// caption bar; the client rectangle is what the frame leaves, where the pixels go. The
// backend decides the frame; the window system asks for outer rectangles and reads back both.

#include "event.h"
#include "geometry.h"
#include "platform/gdi/pixel_view.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

using BackendWindowId = std::uint32_t;

struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] constexpr Rect client_of(const Rect& outer) const {
        return outer.shrunken(left, top, right, bottom);
    }
    [[nodiscard]] constexpr Rect outer_of(const Rect& client) const {
        return client.shrunken(-left, -top, -right, -bottom);
    }
};

// The frame a window is laid out with where nothing draws one: a 4-pixel sizing frame and a
// 19-pixel caption bar.
inline constexpr FrameInsets standard_frame{4, 4 + 19, 4, 4};

// Sizeable windows can be resized and maximised by the user; dialogs keep their size.
enum class WindowKind : std::uint8_t { Sizeable, Dialog };

struct WindowRequest {
    Rect outer;
    std::string_view title;               // UTF-8
    std::optional<BackendWindowId> owner; // an owned window stays above its owner
    WindowKind kind = WindowKind::Sizeable;
};

struct WindowGeometry {
    Rect outer;
    Rect client;
};

// A window icon: rows top first, pixels 0xAARRGGBB.
struct IconImage {
    Size size;
    std::vector<std::uint32_t> argb;
};

// What the display tells the window system besides input: the pixels of a window were lost
// (uncovered, restored), its client rectangle moved or changed size, the session asks the
// program to end, or wake() was called.
struct Exposure {};
struct Reconfigured {};
struct QuitRequest {};
struct Wakeup {};

// Mouse and wheel positions are in the window's client coordinates.
using BackendInput = std::variant<MouseEvent, WheelEvent, KeyEvent, ActivationEvent, CloseEvent,
                                  Exposure, Reconfigured, QuitRequest, Wakeup>;

struct BackendEvent {
    BackendWindowId window = 0; // 0 for events of no window
    BackendInput input;
};

// The pixels of a window's client area as the display keeps them, 0x00RRGGBB words top row
// first, for the window system to draw in place and present() to show without a copy. The
// serial changes whenever the display replaces them (after a resize, say); until then they
// stay valid and keep what was drawn in them. A display that replaces them sends
// Reconfigured, and frees the old pixels only when surface() is next called for the window,
// so that whatever draws in them can go on until it asks again.
struct Surface {
    gdi::PixelView pixels;
    std::uint64_t serial = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // A hidden window; nullopt if the display refuses one.
    [[nodiscard]] virtual std::optional<BackendWindowId> create_window(const WindowRequest&) = 0;
    virtual void destroy_window(BackendWindowId) = 0;
    virtual void set_title(BackendWindowId, std::string_view utf8) = 0;
    // The pictures of the window's icon, one a size, for the desktop to pick from; the display
    // copies them before this returns.
    virtual void set_icon(BackendWindowId, std::span<const IconImage>) = 0;
    virtual void set_outer_rect(BackendWindowId, const Rect&) = 0;
    [[nodiscard]] virtual WindowGeometry geometry(BackendWindowId) const = 0;
    virtual void show(BackendWindowId) = 0;
    virtual void hide(BackendWindowId) = 0;
    virtual void activate(BackendWindowId) = 0;

    // The window's surface; nullopt if the display has no such pixels to share.
    [[nodiscard]] virtual std::optional<Surface> surface(BackendWindowId) = 0;
    // Puts the given rectangles (client coordinates) of the framebuffer on the screen. The
    // framebuffer is the window's surface, or pixels of the window system's own, which are
    // then copied.
    virtual void present(BackendWindowId, const gdi::PixelView& framebuffer,
                         std::span<const Rect> rects) = 0;

    [[nodiscard]] virtual bool has_pending_event() = 0;
    // Blocks until an event arrives, without using the processor meanwhile. nullopt means no
    // event can ever arrive again (the display is gone, a script has run out).
    [[nodiscard]] virtual std::optional<BackendEvent> wait_event() = 0;
    // Makes a blocked wait_event() return a Wakeup; callable from any thread.
    virtual void wake() = 0;
    // The clock the window system's timers run on, and a wait that returns a Wakeup once it
    // reaches `deadline` with no event arrived.
    [[nodiscard]] virtual std::chrono::steady_clock::time_point now() const = 0;
    [[nodiscard]] virtual std::optional<BackendEvent>
    wait_event_until(std::chrono::steady_clock::time_point deadline) = 0;

    [[nodiscard]] virtual int dpi() const = 0;
    [[nodiscard]] virtual Rect screen_rect() const = 0;
};

// What opening a display gives: the backend, or why there is none.
struct OpenedBackend {
    std::unique_ptr<Backend> backend; // null on failure
    std::string error;                // one line, for the user, when it failed
};

} // namespace ui

#pragma once

// A display in memory, for tests. Input is scripted: each call queues the events a user's
// action would cause, and the loop takes them in order. Everything shown is kept: each
// window's pixels, every presented rectangle and every message box, which the script answers
// (by default with a click on OK).
//
// Like a compositor that reads the windows' own buffers, it shares each window's surface with
// the window system and shows it as it is drawn; a resize replaces the surface when the window
// system next asks for it. A test can make it share none, as a display that cannot: presenting
// then copies the presented rectangles onto its screen.
//
// When the loop would sleep with nothing queued, the idle handler runs (the script's chance
// to act "later"); if it queues nothing either, input has run out and wait_event() returns
// nullopt. Every call of wait_event() counts as one iteration of the loop, so a test can see
// that the loop does not turn while no input arrives. Unlike a real display's, its wake()
// is for the test's own thread only: nothing here locks.
//
// Its clock stands still but when a test moves it on, or when the loop waits for a timer
// with nothing queued and the idle handler queuing nothing: then the time passes at once to
// the timer's.

#include "platform/ui/backend.h"
#include "platform/ui/message_box_observer.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ui {

class HeadlessBackend final : public Backend, public MessageBoxObserver {
public:
    // What a script does when a message box opens. Quit is the session ending meanwhile;
    // Script leaves the box to events the test queues itself.
    enum class Answer : std::uint8_t { ClickOk, Enter, Space, Escape, Close, Quit, Script };

    struct Presentation {
        BackendWindowId window;
        std::vector<Rect> rects;
    };

    // The display's frame round every window; standard_frame unless a test sets another.
    void set_frame(FrameInsets frame) { m_frame = frame; }
    void set_dpi(int dpi) { m_dpi = dpi; }
    void set_screen(const Rect& screen) { m_screen = screen; }
    void set_idle_handler(std::function<void()> handler) { m_idle = std::move(handler); }
    void set_shares_surfaces(bool shares) { m_shares_surfaces = shares; }
    void advance_clock(std::chrono::milliseconds by) { m_now += by; }

    // Mouse input, in client coordinates of the window; moves report the buttons held. A
    // double click is press, release, and a second press that the display counts as the
    // second click, then its release.
    void move(BackendWindowId, Point, Modifiers = {});
    void press(BackendWindowId, Point, MouseButton = MouseButton::Left, Modifiers = {});
    void release(BackendWindowId, Point, MouseButton = MouseButton::Left, Modifiers = {});
    void click(BackendWindowId, Point, MouseButton = MouseButton::Left, Modifiers = {});
    void double_click(BackendWindowId, Point, MouseButton = MouseButton::Left, Modifiers = {});
    void wheel(BackendWindowId, Point, Point notches, Modifiers = {});
    // Keys go to the window that is active when the loop takes them, as a keyboard's do.
    void key_down(Key, Modifiers = {});
    void key_up(Key, Modifiers = {});
    void type_key(Key, Modifiers = {}); // down, then up

    // What the display and the session do.
    void expose(BackendWindowId);
    void resize_client(BackendWindowId, Size);
    void activate_from_outside(BackendWindowId);
    void deactivate_from_outside(BackendWindowId);
    void request_close(BackendWindowId);
    void request_quit();

    // Message boxes are answered in order from this queue, then with the default.
    void queue_answer(Answer answer) { m_answers.push_back(answer); }
    void set_default_answer(Answer answer) { m_default_answer = answer; }

    // What was shown.
    [[nodiscard]] COLORREF pixel(BackendWindowId, Point) const; // CLR_INVALID outside
    [[nodiscard]] const std::vector<Presentation>& presentations() const { return m_presented; }
    void clear_presentations() { m_presented.clear(); }
    [[nodiscard]] const std::vector<MessageBoxRecord>& message_boxes() const { return m_boxes; }
    [[nodiscard]] int iterations() const { return m_iterations; }
    [[nodiscard]] bool is_shown(BackendWindowId) const;
    [[nodiscard]] std::optional<BackendWindowId> active_window() const;
    [[nodiscard]] std::string title(BackendWindowId) const;
    [[nodiscard]] std::span<const IconImage> icons(BackendWindowId) const;
    [[nodiscard]] std::optional<WindowKind> kind(BackendWindowId) const;

    // The backend's side.
    [[nodiscard]] std::optional<BackendWindowId> create_window(const WindowRequest&) override;
    void destroy_window(BackendWindowId) override;
    void set_title(BackendWindowId, std::string_view) override;
    void set_icon(BackendWindowId, std::span<const IconImage>) override;
    void set_outer_rect(BackendWindowId, const Rect&) override;
    [[nodiscard]] WindowGeometry geometry(BackendWindowId) const override;
    void show(BackendWindowId) override;
    void hide(BackendWindowId) override;
    void activate(BackendWindowId) override;
    [[nodiscard]] std::optional<Surface> surface(BackendWindowId) override;
    void present(BackendWindowId, const gdi::PixelView&, std::span<const Rect>) override;
    [[nodiscard]] bool has_pending_event() override { return !m_events.empty(); }
    [[nodiscard]] std::optional<BackendEvent> wait_event() override;
    void wake() override { m_events.push_back({0, Wakeup{}}); }
    [[nodiscard]] std::chrono::steady_clock::time_point now() const override { return m_now; }
    [[nodiscard]] std::optional<BackendEvent>
    wait_event_until(std::chrono::steady_clock::time_point deadline) override;
    [[nodiscard]] int dpi() const override { return m_dpi; }
    [[nodiscard]] Rect screen_rect() const override { return m_screen; }

    // The observer's side.
    void message_box_shown(const MessageBoxRecord&) override;

private:
    struct Shown {
        Rect outer;
        Rect client;
        std::string title;
        std::vector<IconImage> icons;
        WindowKind kind = WindowKind::Sizeable;
        bool shown = false;
        std::vector<std::uint32_t> pixels; // the surface, 0x00RRGGBB
        Size surface_size;
        std::uint64_t serial = 0; // 0 until the first surface is made
    };

    void run_idle_handler();
    [[nodiscard]] BackendEvent take_event();
    void queue(BackendWindowId, BackendInput);
    void queue_mouse(BackendWindowId, Event::Type, Point, MouseButton, MouseButtons, Modifiers);
    void set_active(std::optional<BackendWindowId>);
    void reshape(Shown&, const Rect& client);
    void fit_surface(Shown&);
    [[nodiscard]] const Shown* find(BackendWindowId) const;
    [[nodiscard]] Shown* find(BackendWindowId);

    std::map<BackendWindowId, Shown> m_shown;
    BackendWindowId m_next_id = 1;
    std::vector<BackendWindowId> m_activation_order; // most recently active last
    std::optional<BackendWindowId> m_active;
    MouseButtons m_held;
    std::deque<BackendEvent> m_events;
    std::function<void()> m_idle;
    std::vector<Presentation> m_presented;
    std::vector<MessageBoxRecord> m_boxes;
    std::deque<Answer> m_answers;
    Answer m_default_answer = Answer::ClickOk;
    FrameInsets m_frame = standard_frame;
    Rect m_screen{0, 0, 1280, 1024};
    int m_dpi = 96;
    int m_iterations = 0;
    std::chrono::steady_clock::time_point m_now;
    std::uint64_t m_next_serial = 1;
    bool m_shares_surfaces = true;
};

} // namespace ui

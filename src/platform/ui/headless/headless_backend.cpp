/*
 * Plays both the user and the display in memory. Scripted actions become entries in m_events,
 * which the wait calls hand out from the front, running the idle handler first when the queue is
 * empty. Windows live in m_shown by id, and an unknown id is ignored or gives an empty answer.
 * Changes of activation go through set_active(), which queues the matching events. Pixels reach
 * the screen either by drawing in the memory surface() hands out or by the copy in present(), and
 * pixel() reads them back.
 */
#include "headless_backend.h"

#include <algorithm>
#include <cassert>

namespace ui {

// ---- input -------------------------------------------------------------------------------

void HeadlessBackend::queue(BackendWindowId window, BackendInput input) {
    m_events.push_back({window, std::move(input)});
}

void HeadlessBackend::queue_mouse(BackendWindowId window, Event::Type type, Point p,
                                  MouseButton button, MouseButtons held, Modifiers modifiers) {
    queue(window, MouseEvent(type, p, button, held, modifiers));
}

void HeadlessBackend::move(BackendWindowId window, Point p, Modifiers modifiers) {
    queue_mouse(window, Event::Type::MouseMove, p, MouseButton::None, m_held, modifiers);
}

void HeadlessBackend::press(BackendWindowId window, Point p, MouseButton button,
                            Modifiers modifiers) {
    // m_held changes before the event is queued, here and in release(), because a mouse event
    // reports the buttons held after it.
    m_held = m_held + button;
    queue_mouse(window, Event::Type::MouseDown, p, button, m_held, modifiers);
}

void HeadlessBackend::release(BackendWindowId window, Point p, MouseButton button,
                              Modifiers modifiers) {
    m_held = m_held - button;
    queue_mouse(window, Event::Type::MouseUp, p, button, m_held, modifiers);
}

void HeadlessBackend::click(BackendWindowId window, Point p, MouseButton button,
                            Modifiers modifiers) {
    press(window, p, button, modifiers);
    release(window, p, button, modifiers);
}

void HeadlessBackend::double_click(BackendWindowId window, Point p, MouseButton button,
                                   Modifiers modifiers) {
    click(window, p, button, modifiers);
    // The second press does not go through press(), which would queue a MouseDown, so the held
    // button is added here. The queue receives MouseDown, MouseUp, DoubleClick, MouseUp.
    m_held = m_held + button;
    queue_mouse(window, Event::Type::DoubleClick, p, button, m_held, modifiers);
    release(window, p, button, modifiers);
}

void HeadlessBackend::wheel(BackendWindowId window, Point p, Point notches, Modifiers modifiers) {
    queue(window, WheelEvent(p, notches, modifiers));
}

// Window 0 stands for "the active window when the event is taken".
void HeadlessBackend::key_down(Key key, Modifiers modifiers) {
    queue(0, KeyEvent(Event::Type::KeyDown, key, modifiers));
}

void HeadlessBackend::key_up(Key key, Modifiers modifiers) {
    queue(0, KeyEvent(Event::Type::KeyUp, key, modifiers));
}

void HeadlessBackend::type_key(Key key, Modifiers modifiers) {
    key_down(key, modifiers);
    key_up(key, modifiers);
}

void HeadlessBackend::expose(BackendWindowId window) {
    queue(window, Exposure{});
}

void HeadlessBackend::resize_client(BackendWindowId window, Size size) {
    if (Shown* shown = find(window)) {
        // The geometry changes at once, so geometry() gives the new size even before the loop
        // takes the Reconfigured event. The client area keeps its origin.
        reshape(*shown, Rect::at(shown->client.origin(), size));
        queue(window, Reconfigured{});
    }
}

void HeadlessBackend::activate_from_outside(BackendWindowId window) {
    set_active(window);
}

void HeadlessBackend::deactivate_from_outside(BackendWindowId window) {
    // Does nothing for a window that is not active. Otherwise no window is active afterwards, and
    // keys taken then keep window 0.
    if (m_active == window)
        set_active(std::nullopt);
}

void HeadlessBackend::request_close(BackendWindowId window) {
    queue(window, CloseEvent{});
}

void HeadlessBackend::request_quit() {
    queue(0, QuitRequest{});
}

void HeadlessBackend::message_box_shown(const MessageBoxRecord& box) {
    m_boxes.push_back(box);
    // The answer is only queued here and acts once the loop takes it. ClickOk and Close name the
    // box's window, but the keys go to whichever window is active at that moment.
    Answer answer = m_default_answer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    switch (answer) {
    case Answer::ClickOk:
        return click(box.window, box.button.center());
    case Answer::Enter:
        return type_key(Key::Enter);
    case Answer::Space:
        return type_key(Key::Space);
    case Answer::Escape:
        return type_key(Key::Escape);
    case Answer::Close:
        return request_close(box.window);
    case Answer::Quit:
        return request_quit();
    case Answer::Script:
        return;
    }
}

void HeadlessBackend::run_idle_handler() {
    if (m_events.empty() && m_idle) {
        // Through a copy: the handler may replace itself.
        const std::function<void()> idle = m_idle;
        idle();
    }
}

BackendEvent HeadlessBackend::take_event() {
    // The queue must not be empty; both callers check it after the idle handler has run.
    BackendEvent event = std::move(m_events.front());
    m_events.pop_front();
    // Resolved on taking, so a key queued before a change of activation goes to the newly active
    // window. m_active changes as soon as set_active() runs, even while its Activate event still
    // waits in the queue. Ids start at 1, so 0 never names a window.
    if (event.window == 0 && std::holds_alternative<KeyEvent>(event.input))
        event.window = m_active.value_or(0);
    return event;
}

std::optional<BackendEvent> HeadlessBackend::wait_event() {
    ++m_iterations;
    run_idle_handler();
    if (m_events.empty())
        return std::nullopt;
    return take_event();
}

std::optional<BackendEvent>
HeadlessBackend::wait_event_until(std::chrono::steady_clock::time_point deadline) {
    ++m_iterations;
    run_idle_handler();
    if (m_events.empty()) {
        // A deadline already past must not turn the clock back: at 500 ms, a deadline of 300 ms
        // leaves it at 500. If the idle handler queued something, the time does not move at all.
        m_now = std::max(m_now, deadline);
        return BackendEvent{0, Wakeup{}};
    }
    return take_event();
}

// ---- windows -----------------------------------------------------------------------------

const HeadlessBackend::Shown* HeadlessBackend::find(BackendWindowId window) const {
    const auto it = m_shown.find(window);
    return it == m_shown.end() ? nullptr : &it->second;
}

HeadlessBackend::Shown* HeadlessBackend::find(BackendWindowId window) {
    const auto it = m_shown.find(window);
    return it == m_shown.end() ? nullptr : &it->second;
}

// The surface keeps its pixels, and stays valid, until the window system asks for it again.
void HeadlessBackend::reshape(Shown& shown, const Rect& client) {
    shown.client = client;
    shown.outer = m_frame.outer_of(client);
}

// A surface of the client area's size, black; made anew only when that size changed.
void HeadlessBackend::fit_surface(Shown& shown) {
    // Negative sizes become 0, since they would wrap to huge counts in the unsigned product below.
    const Size size = {std::max(shown.client.width, 0), std::max(shown.client.height, 0)};
    // The serial test lets the first call through even if the size already equals the initial
    // surface_size.
    if (size == shown.surface_size && shown.serial != 0)
        return;
    shown.pixels = std::vector<std::uint32_t>(std::size_t(size.width) * std::size_t(size.height));
    shown.surface_size = size;
    // The old pixels are gone by now. The new serial is how Framebuffer learns that its bitmap
    // lies over a replaced surface.
    shown.serial = m_next_serial++;
}

std::optional<BackendWindowId> HeadlessBackend::create_window(const WindowRequest& request) {
    const BackendWindowId id = m_next_id++;
    // Map entries do not move, so pointers from find() stay good while other windows come and go.
    Shown& shown = m_shown[id];
    shown.title = request.title;
    shown.kind = request.kind;
    reshape(shown, m_frame.client_of(request.outer));
    return id;
}

void HeadlessBackend::destroy_window(BackendWindowId window) {
    // The entry must still exist here: hide() looks it up to pass the keyboard on, and would
    // return early without it, leaving m_active at a dead id. Events already queued for the
    // window, its Deactivate among them, stay in the queue.
    hide(window);
    std::erase(m_activation_order, window);
    m_shown.erase(window);
}

void HeadlessBackend::set_title(BackendWindowId window, std::string_view title) {
    if (Shown* shown = find(window))
        shown->title = title;
}

void HeadlessBackend::set_icon(BackendWindowId window, std::span<const IconImage> icons) {
    if (Shown* shown = find(window))
        shown->icons.assign(icons.begin(), icons.end());
}

void HeadlessBackend::set_outer_rect(BackendWindowId window, const Rect& outer) {
    if (Shown* shown = find(window))
        reshape(*shown, m_frame.client_of(outer));
}

WindowGeometry HeadlessBackend::geometry(BackendWindowId window) const {
    const Shown* shown = find(window);
    return shown ? WindowGeometry{shown->outer, shown->client} : WindowGeometry{};
}

// Like a window manager, the display gives the keyboard to a window when it is shown, and
// back to the one active before when it goes.
void HeadlessBackend::show(BackendWindowId window) {
    Shown* shown = find(window);
    // Showing a window that is already shown does not activate it; activate() is for that.
    if (!shown || shown->shown)
        return;
    shown->shown = true;
    set_active(window);
}

void HeadlessBackend::hide(BackendWindowId window) {
    Shown* shown = find(window);
    if (!shown || !shown->shown)
        return;
    shown->shown = false;
    // Hiding a window in the background leaves the activation alone.
    if (m_active != window)
        return;
    std::optional<BackendWindowId> previous;
    // Searches from the most recently active back, passing over hidden windows. With the order 1,
    // 2, 3, where 3 is active and 2 hidden, hiding 3 activates 1. If none is left, no window is
    // active.
    for (auto it = m_activation_order.rbegin(); it != m_activation_order.rend(); ++it) {
        if (*it != window && is_shown(*it)) {
            previous = *it;
            break;
        }
    }
    set_active(previous);
}

void HeadlessBackend::activate(BackendWindowId window) {
    if (is_shown(window))
        set_active(window);
}

void HeadlessBackend::set_active(std::optional<BackendWindowId> window) {
    // No events are queued when nothing changes. Otherwise the old window's Deactivate is queued
    // before the new one's Activate.
    if (window == m_active)
        return;
    if (m_active)
        queue(*m_active, ActivationEvent(Event::Type::Deactivate));
    m_active = window;
    if (!window)
        return;
    // Erasing before appending keeps each id in the order once: activating 1 in 1, 2, 3 gives 2,
    // 3, 1.
    std::erase(m_activation_order, *window);
    m_activation_order.push_back(*window);
    queue(*window, ActivationEvent(Event::Type::Activate));
}

std::optional<Surface> HeadlessBackend::surface(BackendWindowId window) {
    Shown* shown = find(window);
    if (!shown || !m_shares_surfaces)
        return std::nullopt;
    fit_surface(*shown);
    const Size size = shown->surface_size;
    // The view points into the window's own vector, so it holds until fit_surface() makes another
    // or the window is destroyed. The pitch is in bytes: 400 for a width of 100.
    return Surface{{reinterpret_cast<std::uint8_t*>(shown->pixels.data()),
                    std::ptrdiff_t(size.width) * 4, gdi::PixelFormat::Rgb32, size.width,
                    size.height},
                   shown->serial};
}

// Pixels drawn in the surface are on the screen already; others are copied there.
void HeadlessBackend::present(BackendWindowId window, const gdi::PixelView& framebuffer,
                              std::span<const Rect> rects) {
    // Recorded before any early return, so presentations() lists the rectangles whether or not
    // anything is copied.
    m_presented.push_back({window, {rects.begin(), rects.end()}});
    Shown* shown = find(window);
    if (!shown)
        return;
    // The same address means the framebuffer was drawn in this surface.
    if (framebuffer.data == reinterpret_cast<std::uint8_t*>(shown->pixels.data()))
        return;
    // When surfaces are not shared, surface() returns before fitting one, so the screen's pixels
    // are made or resized here.
    fit_surface(*shown);
    // Bounds both the reads and the writes below, as the sizes can differ: a framebuffer has at
    // least one pixel even where the client area has none.
    const Rect area = Rect::at({}, shown->surface_size)
                          .intersected({0, 0, framebuffer.width, framebuffer.height});
    for (const Rect& rect : rects) {
        const Rect r = rect.intersected(area);
        for (int y = r.y; y < r.bottom(); ++y) {
            const std::uint32_t* source = framebuffer.row32(y) + r.x;
            std::copy(source, source + r.width,
                      shown->pixels.begin() + std::ptrdiff_t(y) * shown->surface_size.width + r.x);
        }
    }
}

// ---- what tests read ---------------------------------------------------------------------

COLORREF HeadlessBackend::pixel(BackendWindowId window, Point p) const {
    const Shown* shown = find(window);
    // Both tests are needed because the surface keeps its old size for a while after a resize.
    // Grown from 100 to 200 wide, x 150 is in the client area but has no pixel yet; shrunk back,
    // it may have a pixel but is outside the client area.
    if (!shown || !Rect::at({}, shown->client.size()).contains(p) ||
        !Rect::at({}, shown->surface_size).contains(p))
        return CLR_INVALID;
    return gdi::colorref_from_pixel(
        shown
            ->pixels[std::size_t(p.y) * std::size_t(shown->surface_size.width) + std::size_t(p.x)]);
}

bool HeadlessBackend::is_shown(BackendWindowId window) const {
    const Shown* shown = find(window);
    return shown && shown->shown;
}

std::optional<BackendWindowId> HeadlessBackend::active_window() const {
    return m_active;
}

std::string HeadlessBackend::title(BackendWindowId window) const {
    const Shown* shown = find(window);
    return shown ? shown->title : std::string{};
}

std::optional<WindowKind> HeadlessBackend::kind(BackendWindowId window) const {
    const Shown* shown = find(window);
    return shown ? std::optional(shown->kind) : std::nullopt;
}

std::span<const IconImage> HeadlessBackend::icons(BackendWindowId window) const {
    const Shown* shown = find(window);
    // The span looks into the stored icons, so it lasts only until the window's icons are set
    // again or the window is destroyed.
    return shown ? std::span<const IconImage>(shown->icons) : std::span<const IconImage>();
}

} // namespace ui

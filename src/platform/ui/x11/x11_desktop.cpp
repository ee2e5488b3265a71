/*
 * Answers questions about an X desktop (scale, window manager, frame sizes) over a connection that
 * X11Desktop opens and closes itself, and can resize a window over it. Window facts are read
 * through property(), which turns every kind of absence into an empty list. The two methods that
 * need an answer in time select events on the window, send their request, then let wait_for_event
 * read until the answer or the deadline. The error scopes swap a handler that belongs to the whole
 * process, not to one connection, so they must end in the reverse order of their start.
 */
#include "x11_desktop.h"

#include "platform/ui/shortened_text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

namespace ui {
namespace {

int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's default reaction to an error is to end the process; asking about a window that has
// just gone (a window manager's, say) must not. Errors are dropped for the scope.
class IgnoredErrors {
public:
    explicit IgnoredErrors(Display* display)
        : m_display(display), m_previous(XSetErrorHandler(ignore_error)) {}
    ~IgnoredErrors() {
        // Errors arrive some time after the request that caused them. The round trip brings in
        // those of everything sent so far while ignore_error is still installed; otherwise they
        // would reach the previous handler.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
};

// Events of one X window on this connection, for the scope; the connection selects nothing
// else, so any event it reads is one of these.
class SelectedInput {
public:
    SelectedInput(Display* display, Window window, long mask)
        : m_display(display), m_window(window) {
        XSelectInput(m_display, m_window, mask);
    }
    // Selecting replaces this connection's whole mask for the window, so two of these scopes on
    // one window don't nest: the end of the inner one silences the outer one too.
    ~SelectedInput() { XSelectInput(m_display, m_window, NoEventMask); }
    SelectedInput(const SelectedInput&) = delete;
    SelectedInput& operator=(const SelectedInput&) = delete;

private:
    Display* m_display;
    Window m_window;
};

// Reads events until one is `wanted` (true) or `patience` is over (false).
template <typename Wanted>
bool wait_for_event(Display* display, std::chrono::milliseconds patience, Wanted wanted) {
    // Fixed once, so that a stream of unwanted events cannot prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    XFlush(display);
    for (;;) {
        // Events may already sit in Xlib's own queue, where poll on the socket would not see them,
        // so the queue is emptied before each sleep. Unwanted events are discarded.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (wanted(event))
                return true;
        }
        // Rounded up, because poll takes whole milliseconds: 0.4 ms left sleeps for 1, where
        // rounding down to 0 would end the wait early. Even with no patience at all the queue has
        // been looked at once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // A timeout or an interrupting signal goes round again, with the time left computed
        // afresh; other failures end the wait.
        if (poll(&connection, 1, int(left)) < 0 && errno != EINTR)
            return false;
    }
}

// The values of a 32-bit property (Xlib hands them over as longs), at most `most` of them;
// empty if absent.
std::vector<long> property(Display* display, Window window, const char* name, Atom type,
                           long most = 16) {
    // Asks for the atom without creating it: if the server doesn't know the name, no window can
    // have the property.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return {};
    Atom actual_type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Success alone is not enough: a property of another type also gives it, with the actual type
    // filled in and no values. The buffer is Xlib's and is freed below whether or not its contents
    // were usable.
    if (XGetWindowProperty(display, window, atom, 0, most, False, type, &actual_type, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32 && actual_type == type) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// _NET_FRAME_EXTENTS of a window; nullopt without it.
std::optional<FrameInsets> extents_of(Display* display, Window window) {
    const std::vector<long> v = property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    // The middle two values change places: 1, 2, 30, 4 becomes FrameInsets{1, 30, 2, 4}.
    return FrameInsets{int(v[0]), int(v[2]), int(v[1]), int(v[3])}; // left, right, top, bottom
}

// An error handler must not send requests on the display; XGetErrorText only looks up the message.
// Returning lets the program go on.
int log_error(Display* display, XErrorEvent* error) {
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "transparent-bitmap: X error ignored: %s (request %d)\n", text,
                 int(error->request_code));
    return 0;
}

} // namespace

// The previous handler is kept as a plain function pointer and cast back to its exact type before
// it is installed again.
LoggedXErrors::LoggedXErrors()
    : m_previous(reinterpret_cast<void (*)()>(XSetErrorHandler(log_error))) {}

LoggedXErrors::~LoggedXErrors() {
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

// Holds all the connections open at once, so a server with room for two fails a request for three.
// Returns an empty string if all of them opened.
std::string x_display_failure(int connections) {
    std::vector<Display*> opened;
    errno = 0;
    while (int(opened.size()) < connections) {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            break;
        opened.push_back(display);
    }
    // Xlib leaves the reason of a failed connection in errno; a name it cannot resolve or
    // parse leaves none.
    const int reason = errno;
    const bool failed = int(opened.size()) < connections;
    // Closing can change errno, which is why the reason was copied first.
    for (Display* display : opened)
        XCloseDisplay(display);
    if (!failed)
        return {};
    return "cannot connect to the X display \"" + shortened(XDisplayName(nullptr)) +
           "\": " + (reason != 0 ? std::strerror(reason) : "no such display");
}

std::unique_ptr<X11Desktop> X11Desktop::open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(display));
}

X11Desktop::X11Desktop(_XDisplay* display) : m_display(display) {}

X11Desktop::~X11Desktop() {
    XCloseDisplay(m_display);
}

int X11Desktop::dpi() const {
    return published_dpi().value_or(96);
}

// Reads the resource string Xlib fetched when the connection opened, so later changes to it don't
// show here. Values outside 24 to 960 count as unpublished: "1000" or text that isn't a number
// gives nullopt, and dpi() then falls back to 96.
std::optional<int> X11Desktop::published_dpi() const {
    const char* resources = XResourceManagerString(m_display);
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return std::nullopt;
    std::optional<int> dpi;
    char* type = nullptr;
    XrmValue value{};
    // The value points into the database, so it is parsed before the database is destroyed.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const double parsed = std::strtod(value.addr, nullptr);
        if (parsed >= 24 && parsed <= 960)
            dpi = int(std::lround(parsed));
    }
    XrmDestroyDatabase(database);
    return dpi;
}

int X11Desktop::default_screen() const {
    return DefaultScreen(m_display);
}

bool X11Desktop::has_window_manager() const {
    const IgnoredErrors ignored(m_display);
    const Window root = DefaultRootWindow(m_display);
    const std::vector<long> check =
        property(m_display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty())
        return false;
    // A stale property survives a window manager that has gone; its window does not.
    const Window wm = Window(check[0]);
    // The window named by the root must name itself in turn. If it is gone, the request fails, the
    // error is dropped and the list comes back empty.
    const std::vector<long> self = property(m_display, wm, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !self.empty() && Window(self[0]) == wm;
}

std::optional<FrameInsets> X11Desktop::frame_extents(unsigned long window) const {
    const IgnoredErrors ignored(m_display);
    return extents_of(m_display, window);
}

std::optional<FrameInsets>
X11Desktop::announced_frame_extents(unsigned long window,
                                    std::chrono::milliseconds patience) const {
    // Without this check, a window manager that doesn't know the request would cost the caller the
    // full patience.
    if (!supports("_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    const IgnoredErrors ignored(m_display);
    {
        // Selected before the request goes out, or a quick answer could be missed.
        const SelectedInput selected(m_display, window, PropertyChangeMask);
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom(m_display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        // Sent to the root with the masks a window manager selects there; the window in question
        // travels inside the message.
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
        const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
        const bool answered = wait_for_event(m_display, patience, [&](const XEvent& event) {
            return event.type == PropertyNotify && event.xproperty.window == window &&
                   event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue;
        });
        if (!answered)
            return std::nullopt;
    }
    return extents_of(m_display, window);
}

bool X11Desktop::resize_unmapped(unsigned long window, Size size,
                                 std::chrono::milliseconds patience) const {
    const IgnoredErrors ignored(m_display);
    // Declared after the error scope and so destroyed before it: an error from deselecting on a
    // vanished window is still dropped.
    const SelectedInput selected(m_display, window, StructureNotifyMask);
    // X rejects a zero width or height. The wait below compares with the adjusted size, not the
    // one passed in.
    size = at_least_a_pixel(size);
    XResizeWindow(m_display, window, unsigned(size.width), unsigned(size.height));
    // True once the server reports exactly this size; false says only that no such report came in
    // time.
    return wait_for_event(m_display, patience, [&](const XEvent& event) {
        return event.type == ConfigureNotify && event.xconfigure.window == window &&
               event.xconfigure.width == size.width && event.xconfigure.height == size.height;
    });
}

bool X11Desktop::supports(const char* hint) const {
    const Atom atom = XInternAtom(m_display, hint, True);
    if (atom == None)
        return false;
    // Reads at most 1024 atoms; a hint listed beyond them counts as unsupported.
    const std::vector<long> supported =
        property(m_display, DefaultRootWindow(m_display), "_NET_SUPPORTED", XA_ATOM, 1024);
    return std::find(supported.begin(), supported.end(), long(atom)) != supported.end();
}

} // namespace ui

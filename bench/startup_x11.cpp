#include "startup_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace bench {
namespace {

// A window read before it is mapped, or one whose program has just ended, raises BadMatch or
// BadWindow; that only means "not yet" or "gone", so errors are not fatal here.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// Xvfb writes its display number to the -displayfd descriptor once it accepts connections.
std::string read_display_number(int fd) {
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, int(left.count())) <= 0)
            throw std::runtime_error("Xvfb did not say which display it took");
        char buffer[32];
        const auto got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            throw std::runtime_error("Xvfb ended before it took a display");
        text.append(buffer, std::size_t(got));
    }
    return ":" + text.substr(0, text.find('\n'));
}

std::uint32_t rgb_of(XImage* image, int x, int y) {
    return std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
}

} // namespace

XvfbServer::XvfbServer(const std::string& log_path) {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // The write end must survive the exec; the read end must not.
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // A black root (-br), so nothing on the screen before a program draws looks like its frame.
    m_process = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-br", "-noreset"},
        std::map<std::string, std::string>{}, log_path);
    close(ends[1]);
    try {
        m_name = read_display_number(ends[0]);
    } catch (...) {
        close(ends[0]);
        throw;
    }
    close(ends[0]);
}

struct XClient::Connection {
    Display* display = nullptr;
};

XClient::XClient(const std::string& display_name) : m_connection(std::make_unique<Connection>()) {
    XSetErrorHandler(ignore_error);
    m_connection->display = XOpenDisplay(display_name.c_str());
    if (!m_connection->display)
        throw std::runtime_error("cannot connect to " + display_name);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_connection->display, &event, &error, &major, &minor))
        throw std::runtime_error(display_name + " has no XTest");
}

XClient::~XClient() {
    if (m_connection->display)
        XCloseDisplay(m_connection->display);
}

namespace {

// The viewable window with that caption among `parent`'s children and, under a window manager,
// their children (the frames' clients).
std::optional<Window> find_named(Display* display, Window parent, const std::string& title,
                                 int depth) {
    Window root = 0, grandparent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &grandparent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            XWindowAttributes attributes;
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
        if (!found && depth > 0)
            found = find_named(display, children[i], title, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

std::optional<XClient::WindowId> XClient::find_window(const std::string& title) const {
    Display* display = m_connection->display;
    return find_named(display, DefaultRootWindow(display), title, 1);
}

bool XClient::has_window_manager() const {
    Display* display = m_connection->display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return status == Success && count == 1;
}

std::optional<std::uint32_t> XClient::pixel(WindowId window, int x, int y) const {
    XImage* image = XGetImage(m_connection->display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const std::uint32_t rgb = rgb_of(image, 0, 0);
    XDestroyImage(image);
    return rgb;
}

std::vector<std::uint32_t> XClient::pixels(WindowId window, const Rect& r) const {
    XImage* image = XGetImage(m_connection->display, window, r.x, r.y, unsigned(r.width),
                              unsigned(r.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<std::uint32_t> result;
    result.reserve(std::size_t(r.width) * std::size_t(r.height));
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            result.push_back(rgb_of(image, x, y));
    XDestroyImage(image);
    return result;
}

void XClient::click(WindowId window, int x, int y) const {
    Display* display = m_connection->display;
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y,
                          &child);
    XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

} // namespace bench

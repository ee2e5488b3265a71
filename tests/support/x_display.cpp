/*
 * Asks the X server about windows over one connection and turns Xlib's replies into plain values,
 * with an empty result where the server has no answer. Property readers go through read_property,
 * whose PropertyData frees the reply, so they copy out what they return. Capturing first checks
 * that the area can be read, then read_back fetches and decodes it. Requests that change or
 * message a window end in sync, so a protocol error they cause is counted before they return. That
 * count belongs to the process and is shared by its connections.
 */
#include "support/x_display.h"

#include "support/polling.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <vector>

namespace test_support {

namespace {

// Windows come and go while the tests look at them (the window manager reparents, the
// program exits), so a BadWindow in the middle of a tree walk is expected. Xlib's default
// handler would end the test process; this one counts instead.
std::atomic<int> x_errors{0};

// Xlib ignores the returned value. What matters is that the handler returns: the call that failed
// then reports it through its own zero or null result.
int count_error(Display*, XErrorEvent*) {
    ++x_errors;
    return 0;
}

// Owns the buffer that XGetWindowProperty allocates. A copy would free it twice, so it is handed
// on by reference.
struct PropertyData {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;

    ~PropertyData() {
        if (data)
            XFree(data);
    }
};

// Success alone does not mean the property is there: an unset one gives Success with type None.
// One of another type than asked gives Success with its real type and a count of 0, so callers
// still check format and count.
bool read_property(Display* display, Window window, Atom property, Atom type, PropertyData& out) {
    unsigned long after = 0;
    // The length counts 32-bit units, so one call takes up to 64 MiB; what lies beyond it is
    // reported in `after` and not fetched.
    const int status = XGetWindowProperty(display, window, property, 0, 1L << 24, False, type,
                                          &out.type, &out.format, &out.count, &after, &out.data);
    return status == Success && out.data && out.type != None;
}

// One colour channel of a true-colour pixel, as its mask places it, scaled to 8 bits; worked
// out once an image, since a capture reads many thousands of pixels.
class Channel {
public:
    // Drops the mask's low zero bits and remembers how many: 0xF800 gives shift 11 and mask 0x1F.
    // A mask of 0 has to leave first, since the loop would never find a set bit.
    explicit Channel(unsigned long mask) {
        if (mask == 0)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++m_shift;
        }
        m_mask = mask;
    }

    // Scales by the channel's largest value: with mask 0x1F, 31 becomes 255 and 16 becomes 16 *
    // 255 / 31 = 131. An 8-bit channel needs no scaling, and a zero mask gives 0 without dividing
    // by it.
    std::uint8_t of(unsigned long pixel) const {
        const unsigned long value = (pixel >> m_shift) & m_mask;
        if (m_mask == 0xFF || m_mask == 0)
            return std::uint8_t(value);
        return std::uint8_t(value * 255 / m_mask);
    }

private:
    int m_shift = 0;
    unsigned long m_mask = 0;
};

// 32 bits a pixel, blue in the lowest byte: the screens of 24 and 32 bits, whose bytes are
// read in place, as a poller wants them.
bool is_plain_true_colour(const XImage& image) {
    return image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

} // namespace

XDisplay::XDisplay(const std::string& name) {
    // The handler is set for the whole process and takes no display, so it can be in place before
    // the connection exists.
    XSetErrorHandler(count_error);
    // A server just started may not accept connections yet, so opening is retried. The pointer
    // left by the last attempt tells whether it worked.
    wait_until([&] { return (m_display = XOpenDisplay(name.c_str())) != nullptr; });
    if (!m_display)
        throw std::runtime_error("cannot connect to the X server " + name);
}

XDisplay::~XDisplay() {
    if (m_display)
        XCloseDisplay(m_display);
}

WindowId XDisplay::root() const {
    return DefaultRootWindow(m_display);
}

// False makes the server create the atom if no client has used the name yet, so asking for a
// property nobody has set still works.
AtomId XDisplay::atom(const char* name) const {
    return XInternAtom(m_display, name, False);
}

// Returns once the server has processed all that was sent, by which time its errors have reached
// count_error. False keeps queued events instead of discarding them.
void XDisplay::sync() const {
    XSync(m_display, False);
}

// The counter is never reset, so the errors of one step are the difference between two readings.
int XDisplay::error_count() const {
    return x_errors.load();
}

// Format 8 is required because the data is read as bytes and `count` is then the length. The
// fallback takes WM_NAME's bytes as they are, without converting them to UTF-8.
std::optional<std::string> XDisplay::title(WindowId window) const {
    PropertyData utf8;
    if (read_property(m_display, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), utf8) &&
        utf8.format == 8)
        return std::string(reinterpret_cast<const char*>(utf8.data), utf8.count);
    PropertyData plain;
    if (read_property(m_display, window, XA_WM_NAME, AnyPropertyType, plain) && plain.format == 8)
        return std::string(reinterpret_cast<const char*>(plain.data), plain.count);
    return std::nullopt;
}

bool XDisplay::is_viewable(WindowId window) const {
    XWindowAttributes attributes;
    // The attributes are filled in only on success, hence the order. IsViewable also requires
    // every ancestor to be mapped, which a mapped window inside an unmapped frame fails.
    return XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

// Walks the tree depth first, a window before its children, because a window manager may have put
// the program's window inside a frame. Children are listed bottom to top, so of two siblings with
// the same title the lower one is found.
std::optional<WindowId> XDisplay::find_window(const std::string& wanted) const {
    std::optional<WindowId> found;
    std::function<void(Window)> visit = [&](Window window) {
        if (found)
            return;
        if (title(window) == wanted && is_viewable(window)) {
            found = window;
            return;
        }
        Window root_return = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // A window that went away since its parent was listed fails here; only its branch is
        // skipped.
        if (!XQueryTree(m_display, window, &root_return, &parent, &children, &count))
            return;
        for (unsigned i = 0; i < count && !found; ++i)
            visit(children[i]);
        if (children)
            XFree(children);
    };
    visit(root());
    return found;
}

Rect XDisplay::client_rect(WindowId window) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame, so the origin is translated to the root instead.
    const auto origin = to_root(window, {0, 0});
    if (!origin)
        return {};
    return {origin->x, origin->y, attributes.width, attributes.height};
}

std::optional<Point> XDisplay::to_root(WindowId window, Point p) const {
    Point on_root;
    Window child = 0;
    // Also false for a window on another screen than the default one, whose root is used here.
    if (!XTranslateCoordinates(m_display, window, root(), p.x, p.y, &on_root.x, &on_root.y, &child))
        return std::nullopt;
    return on_root;
}

std::vector<long> XDisplay::cardinal_property(WindowId window, const char* name) const {
    PropertyData property;
    if (!read_property(m_display, window, atom(name), XA_CARDINAL, property) ||
        property.format != 32)
        return {};
    // Xlib hands format-32 data out as longs, whatever their size.
    const auto* values = reinterpret_cast<const long*>(property.data);
    return {values, values + property.count};
}

std::vector<std::string> XDisplay::atom_property(WindowId window, const char* name) const {
    PropertyData property;
    if (!read_property(m_display, window, atom(name), XA_ATOM, property) || property.format != 32)
        return {};
    std::vector<std::string> names;
    const auto* values = reinterpret_cast<const long*>(property.data);
    for (unsigned long i = 0; i < property.count; ++i) {
        char* atom_name = XGetAtomName(m_display, Atom(values[i]));
        // A failed lookup leaves an empty name, so the result keeps one entry for each atom.
        names.emplace_back(atom_name ? atom_name : "");
        if (atom_name)
            XFree(atom_name);
    }
    return names;
}

std::optional<WindowId> XDisplay::window_property(WindowId window, const char* name) const {
    PropertyData property;
    if (!read_property(m_display, window, atom(name), XA_WINDOW, property) ||
        property.format != 32 || property.count < 1)
        return std::nullopt;
    return Window(reinterpret_cast<const long*>(property.data)[0]);
}

std::optional<FrameExtents> XDisplay::frame_extents(WindowId window) const {
    // The property's order is left, right, top, bottom, the same as the struct's. An unset
    // property gives no values and so nullopt.
    const auto values = cardinal_property(window, "_NET_FRAME_EXTENTS");
    if (values.size() != 4)
        return std::nullopt;
    return FrameExtents{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
}

// The property is a run of icons, each a width, a height and then its pixels by rows. A 16 by 16
// icon takes 2 + 256 = 258 values, so the next one starts at index 258.
std::vector<IconImage> XDisplay::icons(WindowId window) const {
    const auto values = cardinal_property(window, "_NET_WM_ICON");
    std::vector<IconImage> result;
    std::size_t at = 0;
    while (at + 2 <= values.size()) {
        IconImage icon;
        icon.width = int(values[at]);
        icon.height = int(values[at + 1]);
        const std::size_t count = std::size_t(icon.width) * std::size_t(icon.height);
        at += 2;
        // A bad size or a truncated icon ends the reading, since the start of the next one is then
        // unknown; the icons before it are kept.
        if (icon.width <= 0 || icon.height <= 0 || at + count > values.size())
            break;
        for (std::size_t i = 0; i < count; ++i)
            icon.argb.push_back(std::uint32_t(values[at + i]));
        at += count;
        result.push_back(std::move(icon));
    }
    return result;
}

std::optional<std::pair<std::string, std::string>> XDisplay::class_hint(WindowId window) const {
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint))
        return std::nullopt;
    std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "",
                                              hint.res_class ? hint.res_class : ""};
    // Xlib allocated both strings for the caller, so they are freed once copied.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

std::optional<WindowId> XDisplay::active_window() const {
    // A root property holding 0, as when no window is active, comes back as the id 0 and not as
    // nullopt.
    return window_property(root(), "_NET_ACTIVE_WINDOW");
}

Image XDisplay::capture(WindowId window, const Rect& area) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    // XGetImage of a window fails unless the whole rectangle is inside the window and on the
    // screen; a part would come back without its offset, so nothing comes back instead.
    const Rect on_window = area.intersected({0, 0, attributes.width, attributes.height});
    const Rect client = client_rect(window);
    // The screen is moved into window coordinates. For a window at x 1200 on a screen 1280 wide,
    // it ends at window x 80, so an area from 0 to 100 is cut to 80, differs from what was asked
    // and gives an empty image.
    const Rect on_screen = on_window.intersected(
        Rect{0, 0, WidthOfScreen(attributes.screen), HeightOfScreen(attributes.screen)}.translated(
            -client.x, -client.y));
    if (on_screen != area)
        return {};
    return read_back(window, area);
}

Image XDisplay::read_back(WindowId window, const Rect& area) const {
    if (area.empty())
        return {};
    // A refusal by the server raises a protocol error, which is counted, and leaves a null image.
    XImage* image = XGetImage(m_display, window, area.x, area.y, unsigned(area.width),
                              unsigned(area.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<Rgb> pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    if (is_plain_true_colour(*image)) {
        for (int y = 0; y < area.height; ++y) {
            // Rows are found by bytes_per_line, which may include padding after the last pixel.
            const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) +
                              std::size_t(y) * std::size_t(image->bytes_per_line);
            for (int x = 0; x < area.width; ++x, row += 4)
                pixels.push_back({row[2], row[1], row[0]});
        }
    } else {
        const Channel red(image->red_mask);
        const Channel green(image->green_mask);
        const Channel blue(image->blue_mask);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                // XGetPixel allows for the image's byte order and pixel size, at the price of a
                // call for each pixel.
                const unsigned long pixel = XGetPixel(image, x, y);
                pixels.push_back({red.of(pixel), green.of(pixel), blue.of(pixel)});
            }
        }
    }
    // This frees the pixel data along with the image, so it follows the decoding.
    XDestroyImage(image);
    return Image(area.width, area.height, std::move(pixels));
}

Image XDisplay::capture_screen() const {
    Screen* screen = DefaultScreenOfDisplay(m_display);
    return capture(root(), {0, 0, WidthOfScreen(screen), HeightOfScreen(screen)});
}

void XDisplay::set_input_focus(WindowId window) const {
    // The server refuses a window that is not viewable with BadMatch, which shows only in the
    // error count.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    sync();
}

void XDisplay::resize(WindowId window, int width, int height) const {
    XResizeWindow(m_display, window, unsigned(width), unsigned(height));
    sync();
}

void XDisplay::iconify(WindowId window) const {
    // Xlib does this by a message to the root window, so it takes a window manager to act on it.
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    sync();
}

void XDisplay::map(WindowId window) const {
    XMapWindow(m_display, window);
    sync();
}

void XDisplay::destroy(WindowId window) const {
    XDestroyWindow(m_display, window);
    sync();
}

void XDisplay::send_delete_request(WindowId window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. That client
    // decides whether to close.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    sync();
}

void XDisplay::send_root_message(WindowId window, const char* type, long l0, long l1, long l2,
                                 long l3) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    // The event is sent to the root, while its window field names the window it is about. The two
    // masks deliver it to clients that selected either on the root, as a window manager does.
    XSendEvent(m_display, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    sync();
}

} // namespace test_support

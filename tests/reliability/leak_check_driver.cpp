// leak_check_driver: drives the running program on the X display of DISPLAY for
// scripts/leak_check.sh, as a user would through XTest: waits for its window, clicks the four
// steps in turn, each time until the step's pane shows a picture where it showed the window's
// colour, then asks a window manager to close the window with Alt+F4. Slow programs (under
// Valgrind) are waited for, up to a minute a step. Exit code 0 once Alt+F4 is sent, 1 when
// something does not happen in time.
//
//   leak_check_driver

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

namespace {

constexpr const char* title = "Afficher un Bitmap transparent";
constexpr unsigned long window_colour = 0xF0F0F0; // the scheme's button face

// At 96 dpi: the bands of the four items (a point on the left of each, clear of the mark) and a
// pixel of each result pane near its top-left corner, where every step's picture differs from
// the window's colour.
constexpr int band_x = 36;
constexpr int band_y[] = {49, 84, 119, 154};
constexpr int pane_pixel[][2] = {{210, 186}, {10, 386}, {210, 386}, {410, 386}};

bool wait_for(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::optional<Window> find_window(Display* display, Window under) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool found = std::strcmp(name, title) == 0;
        XFree(name);
        if (found)
            return under;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i)
        found = find_window(display, children[i]);
    if (children)
        XFree(children);
    return found;
}

// The pixel at (x, y) of the window's client area; nullopt while it cannot be read.
std::optional<unsigned long> pixel(Display* display, Window window, int x, int y) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

void click(Display* display, Window window, int x, int y) {
    int root_x = 0;
    int root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y,
                          &child);
    XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void press_keys(Display* display, KeySym modifier, KeySym key) {
    const KeyCode first = XKeysymToKeycode(display, modifier);
    const KeyCode second = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, first, True, CurrentTime);
    XTestFakeKeyEvent(display, second, True, CurrentTime);
    XTestFakeKeyEvent(display, second, False, CurrentTime);
    XTestFakeKeyEvent(display, first, False, CurrentTime);
    XSync(display, False);
}

// Errors about a window that went away while being looked at are expected.
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "leak_check_driver: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "leak_check_driver: the display has no XTest\n");
        return 1;
    }
    std::optional<Window> window;
    const bool shown = wait_for(
        [&] {
            window = find_window(display, DefaultRootWindow(display));
            const auto first =
                window ? pixel(display, *window, pane_pixel[0][0], pane_pixel[0][1]) : std::nullopt;
            return first == window_colour;
        },
        std::chrono::seconds(90));
    if (!shown) {
        std::fprintf(stderr, "leak_check_driver: no painted window \"%s\"\n", title);
        return 1;
    }
    for (int step = 0; step < 4; ++step) {
        click(display, *window, band_x, band_y[step]);
        const bool filled = wait_for(
            [&] {
                const auto shown_pixel =
                    pixel(display, *window, pane_pixel[step][0], pane_pixel[step][1]);
                return shown_pixel && *shown_pixel != window_colour;
            },
            std::chrono::seconds(60));
        if (!filled) {
            std::fprintf(stderr, "leak_check_driver: step %d shows nothing in its pane\n",
                         step + 1);
            return 1;
        }
        std::printf("leak_check_driver: step %d done\n", step + 1);
    }
    press_keys(display, XK_Alt_L, XK_F4);
    XCloseDisplay(display);
    return 0;
}

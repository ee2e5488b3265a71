// leak_check_driver: drives the running program on the X display of DISPLAY for
// scripts/leak_check.sh, as a user would through XTest: waits for its window, clicks the four
// steps in turn, each time until the step's pane shows a picture where it showed the window's
// colour, then asks a window manager to close the window with Alt+F4. Slow programs (under
// Valgrind) are waited for, up to a minute a step. Exit code 0 once the window is asked to
// close, 1 when something does not happen in time.
//
// With --wayland the program is on a compositor nested on that display (at scale 1): its
// client area is found on the compositor's output by A's top-left corner, and the frame's close
// button closes it.
//
//   leak_check_driver [--wayland]

#include "support/x_display.h"
#include "support/x_input.h"

#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

namespace {

using test_support::Rgb;
using test_support::WindowId;
using test_support::XDisplay;
using test_support::XInput;

constexpr const char* title = "Afficher un Bitmap transparent";
constexpr const char* output_title = "Weston Compositor - screen0";
constexpr Rgb key_colour{0x00, 0x80, 0x80}; // A's top-left pixel
constexpr int a_left = 8;
constexpr int a_top = 184;
constexpr int a_side = 192;
// The frame's close button, in client coordinates: the right end of the title bar.
constexpr int close_x = 618 - 12;
constexpr int close_y = -12;
constexpr Rgb window_colour{0xF0, 0xF0, 0xF0}; // the scheme's button face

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

// The pixel at (x, y) of the window's client area; nullopt while it cannot be read.
std::optional<Rgb> pixel(const XDisplay& display, WindowId window, int x, int y) {
    const test_support::Image image = display.capture(window, {x, y, 1, 1});
    if (image.empty())
        return std::nullopt;
    return image.at(0, 0);
}

// Where the program's window stands: an X window, or a place on the compositor's output.
struct Target {
    WindowId window = 0;
    test_support::Point origin; // of the client area, in the window's coordinates
};

std::optional<Rgb> pixel(const XDisplay& display, const Target& target, int x, int y) {
    return pixel(display, target.window, target.origin.x + x, target.origin.y + y);
}

void click(const XDisplay& display, const XInput& input, const Target& target, int x, int y) {
    const test_support::Point at{target.origin.x + x, target.origin.y + y};
    if (const auto on_root = display.to_root(target.window, at)) {
        // A compositor takes a click where the motion it saw left its pointer.
        input.move_to({on_root->x - 1, on_root->y});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        input.move_to(*on_root);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        input.click(*on_root);
    }
}

// A's top-left corner on the output: a key-coloured pixel whose row and column run on in the
// key colour to A's far corners.
std::optional<test_support::Point> find_a(const test_support::Image& output) {
    for (int y = 0; y + a_side <= output.height(); ++y) {
        for (int x = 0; x + a_side <= output.width(); ++x) {
            if (output.at(x, y) == key_colour && output.at(x + a_side - 1, y) == key_colour &&
                output.at(x, y + a_side - 1) == key_colour &&
                (x == 0 || output.at(x - 1, y) != key_colour) &&
                (y == 0 || output.at(x, y - 1) != key_colour))
                return test_support::Point{x, y};
        }
    }
    return std::nullopt;
}

std::optional<Target> find_on_x11(const XDisplay& display) {
    const std::optional<WindowId> window = display.find_window(title);
    if (!window)
        return std::nullopt;
    const Target target{*window, {0, 0}};
    if (pixel(display, target, pane_pixel[0][0], pane_pixel[0][1]) != window_colour)
        return std::nullopt;
    return target;
}

std::optional<Target> find_on_wayland(const XDisplay& display) {
    const std::optional<WindowId> output = display.find_window(output_title);
    if (!output)
        return std::nullopt;
    const test_support::Rect area = display.client_rect(*output);
    const auto a = find_a(display.capture(*output, {0, 0, area.width, area.height}));
    if (!a)
        return std::nullopt;
    const Target target{*output, {a->x - a_left, a->y - a_top}};
    if (pixel(display, target, pane_pixel[0][0], pane_pixel[0][1]) != window_colour)
        return std::nullopt;
    return target;
}

int drive(const XDisplay& display, bool wayland) {
    const XInput input(display);
    std::optional<Target> window;
    const bool shown = wait_for(
        [&] {
            window = wayland ? find_on_wayland(display) : find_on_x11(display);
            return window.has_value();
        },
        std::chrono::seconds(90));
    if (!shown) {
        std::fprintf(stderr, "leak_check_driver: no painted window \"%s\"\n", title);
        return 1;
    }
    for (int step = 0; step < 4; ++step) {
        // A compositor may give a click to where its pointer was before the motion, while a
        // slow client has not answered it yet: a click that runs nothing is made again, as a
        // user would (a second click on a marked item runs nothing either).
        const auto pane_filled = [&] {
            const auto shown_pixel =
                pixel(display, *window, pane_pixel[step][0], pane_pixel[step][1]);
            return shown_pixel && *shown_pixel != window_colour;
        };
        bool filled = false;
        for (int attempt = 0; attempt < 6 && !filled; ++attempt) {
            click(display, input, *window, band_x, band_y[step]);
            filled = wait_for(pane_filled, std::chrono::seconds(10));
        }
        if (!filled) {
            std::fprintf(stderr, "leak_check_driver: step %d shows nothing in its pane\n",
                         step + 1);
            return 1;
        }
        std::printf("leak_check_driver: step %d done\n", step + 1);
    }
    if (wayland)
        click(display, input, *window, close_x, close_y);
    else
        input.press_keys({XK_Alt_L, XK_F4});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* name = std::getenv("DISPLAY");
    const bool wayland = argc > 1 && std::string_view(argv[1]) == "--wayland";
    try {
        const XDisplay display(name ? name : "");
        return drive(display, wayland);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "leak_check_driver: %s\n", e.what());
        return 1;
    }
}

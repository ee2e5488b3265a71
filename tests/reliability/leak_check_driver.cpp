// leak_check_driver: drives the running program on the X display of DISPLAY for
// scripts/leak_check.sh, as a user would through XTest: waits for its window, clicks the four
// steps in turn, each time until the step's pane shows a picture where it showed the window's
// colour, then asks a window manager to close the window with Alt+F4. Slow programs (under
// Valgrind) are waited for, up to a minute a step. Exit code 0 once Alt+F4 is sent, 1 when
// something does not happen in time.
//
//   leak_check_driver

#include "support/x_display.h"
#include "support/x_input.h"

#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

namespace {

using test_support::Rgb;
using test_support::WindowId;
using test_support::XDisplay;
using test_support::XInput;

constexpr const char* title = "Afficher un Bitmap transparent";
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

void click(const XDisplay& display, const XInput& input, WindowId window, int x, int y) {
    if (const auto on_root = display.to_root(window, {x, y}))
        input.click(*on_root);
}

int drive(const XDisplay& display) {
    const XInput input(display);
    std::optional<WindowId> window;
    const bool shown = wait_for(
        [&] {
            window = display.find_window(title);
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
        click(display, input, *window, band_x, band_y[step]);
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
    input.press_keys({XK_Alt_L, XK_F4});
    return 0;
}

} // namespace

int main() {
    const char* name = std::getenv("DISPLAY");
    try {
        const XDisplay display(name ? name : "");
        return drive(display);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "leak_check_driver: %s\n", e.what());
        return 1;
    }
}

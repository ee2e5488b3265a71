#include "browser_page.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace ui::browser {
namespace {

unsigned s_close_request_type = 0;

// The bodies of these are the page's JavaScript, which the formatter would take for C++.
// clang-format off

// One resolver at a time: the program has one stack, which waits in one place. A page event
// wakes it in a task of its own, after every handler of the event (SDL's among them, on the
// canvas and the document) has run: a microtask would run between two handlers, before SDL's
// had queued anything. A wake that comes while no wait sleeps ends the next one at once, so
// none is lost.
EM_JS(void, install_page_listeners, (), {
    if (Module.pageWait)
        return;
    const wait = {resolve: null, woken: false};
    wait.wake = () => {
        if (wait.resolve) {
            const resolve = wait.resolve;
            wait.resolve = null;
            resolve();
        } else {
            wait.woken = true;
        }
    };
    const later = () => setTimeout(wait.wake, 0);
    for (const type of ["mousedown", "mouseup", "mousemove", "mouseenter", "mouseleave", "wheel",
                       "keydown", "keyup", "keypress", "touchstart", "touchend", "touchmove",
                       "focus", "blur", "resize", "visibilitychange"])
        window.addEventListener(type, later, true);
    Module.pageWait = wait;
});

EM_ASYNC_JS(void, sleep_until_page_event, (int timeout_ms), {
    const wait = Module.pageWait;
    if (wait.woken) {
        wait.woken = false;
        return;
    }
    await new Promise(resolve => {
        let timer = null;
        wait.resolve = () => {
            if (timer !== null)
                clearTimeout(timer);
            resolve();
        };
        if (timeout_ms >= 0)
            timer = setTimeout(wait.wake, timeout_ms);
    });
});

EM_JS(void, wake_sleeper, (), {
    if (Module.pageWait)
        Module.pageWait.wake();
});

EM_JS(void, dispatch_first_frame, (), {
    const canvas = Module.canvas || document.getElementById("canvas");
    if (canvas)
        canvas.dispatchEvent(new CustomEvent("firstframe"));
});

// clang-format on

} // namespace

double device_pixel_ratio() {
    const double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0 ? ratio : 1.0;
}

void set_canvas_css_size(Size size) {
    emscripten_set_element_css_size("#canvas", size.width, size.height);
}

void wait_for_page_event(std::optional<int> timeout_ms) {
    install_page_listeners();
    sleep_until_page_event(timeout_ms ? (*timeout_ms < 0 ? 0 : *timeout_ms) : -1);
}

void wake_page_wait() {
    install_page_listeners();
    wake_sleeper();
}

void announce_first_frame() {
    dispatch_first_frame();
}

void set_close_request_type(unsigned type) {
    s_close_request_type = type;
}

} // namespace ui::browser

// Called by the page's close button, between two of the program's waits or during one.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_close_main_window() {
    if (ui::browser::s_close_request_type == 0)
        return;
    SDL_Event event{};
    event.type = ui::browser::s_close_request_type;
    SDL_PushEvent(&event);
    ui::browser::wake_page_wait();
}

// The reference the desktop figures are measured against: the least an SDL2 program does to
// put one frame of its own pixels in a window of the program's client size (612 x 587), by the
// road the program presents through (the window surface over X shared memory, no GL renderer).
// It then sleeps in SDL_WaitEvent, drawing the frame again when the server loses it, until it
// is asked to quit (SIGTERM or the window closed).
//
// The frame is one colour, minimal_sdl_colour, which the driver watches for.

#include "minimal_sdl.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <string_view>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // Before any window surface exists. On Wayland SDL has no road without a renderer: there
    // the window surface takes SDL's default one, as the least SDL2 Wayland window does.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow(bench::minimal_sdl_title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         bench::client_width, bench::client_height, 0);
    if (!window) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const auto present = [window] {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface)
            return;
        const std::uint32_t c = bench::minimal_sdl_colour;
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGB(surface->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c)));
        SDL_UpdateWindowSurface(window);
    };
    present();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            present();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

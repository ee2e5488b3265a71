// The reference the browser build's load is measured against: the least an SDL2 program built
// as the program is (the same SDL, compiler flags and page) does to put one frame of its own
// pixels on the canvas, at the program's client size. It then tells the page, as the program
// does, and waits in SDL_WaitEvent until it is asked to quit.

#include "minimal_sdl.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <emscripten.h>

// Its body is the page's JavaScript, which the formatter would take for C++.
// clang-format off
EM_JS(void, announce_first_frame, (), {
    document.getElementById("canvas").dispatchEvent(new CustomEvent("firstframe"));
});
// clang-format on

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_page: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(bench::minimal_sdl_title, 0, 0, bench::client_width,
                                          bench::client_height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "minimal_page: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const std::uint32_t c = bench::minimal_sdl_colour;
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c)));
    SDL_UpdateWindowSurface(window);
    announce_first_frame();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The front end's window, as the browser build opens it (linked with
// --wrap=SDL_CreateWindow): with the device's pixels, so that a phone's canvas is drawn at its
// pixel ratio, sharp rather than scaled up. The desktop's window is left as it is.

#include <SDL.h>

extern "C" {

SDL_Window* __real_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);

SDL_Window* __wrap_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return __real_SDL_CreateWindow(title, x, y, w, h, flags | SDL_WINDOW_ALLOW_HIGHDPI);
}
}

// The browser build has no SDL_image. The front end calls it only to write a screenshot, which
// in a browser the browser takes; this says so instead.
#pragma once

#include <SDL.h>

inline int IMG_SavePNG(SDL_Surface*, const char*) {
    return SDL_SetError("the browser build writes no PNG files");
}
